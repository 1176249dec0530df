#pragma once
// What the battle shows once its end routine has run: a "Victory" or "Defeat" caption over a
// dimmed field and a Continue button that starts the next battle (the stored level, which a
// win has already advanced).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rc {
class Button;
class Text;
}  // namespace rc

class BattleEndPanel : public rc::Component {
  RC_COMPONENT(BattleEndPanel)

 public:
  static constexpr const char* kVictory = "Victory";
  static constexpr const char* kDefeat = "Defeat";

  /// Hidden until the battle ends.
  rc::Ref<rc::GameObject> panel;
  rc::Ref<rc::Text> caption;
  rc::Ref<rc::Button> continueButton;
  /// The double-reward offer: shown after a win, when a video can be shown.
  rc::Ref<rc::GameObject> x2RewardOffer;

  void Start() override;
  void OnDestroy() override;

  /// Shows the panel with the caption for `playerWon`.
  void Show(bool playerWon);
  /// Loads the battle again at normal speed (the end routine left the game paused).
  void OnContinue();
  bool IsShown() const;

 private:
  rc::SubscriptionBag subscriptions_;
};
