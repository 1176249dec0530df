#pragma once
// The battle's screen overlay: the army's battle gold and troop counter, kept up to date every
// frame, and the red flash of the gold or counter icon when a purchase is refused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace rc {
class Image;
class Text;
}  // namespace rc
class PlayerController;

class InGameCanvas : public rc::Component {
  RC_COMPONENT(InGameCanvas)

 public:
  // ---- scene settings ----------------------------------------------------------------------
  rc::Ref<rc::Text> coinsText, numberOfTroopText;
  /// Flashed red when a purchase is refused for gold / for the troop cap.
  rc::Ref<rc::Image> coinIcon, troopCounterIcon;
  rc::Color flashColor{0.88f, 0.27f, 0.27f, 1};

  rc::Ref<PlayerController> playerController;

  // ---- state -------------------------------------------------------------------------------
  /// The support offer being watched: the ad controller spawns these when its video pays out.
  int ingameSupportTroopType = 3;
  int ingameSupportTroopAmount = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Tweens `icon` to the flash colour over 0.2 s and back to `rest` over 0.2 s.
  void Flash(rc::Image& icon, rc::Color rest);

 private:
  rc::Color coinRest_{}, troopRest_{};
  float shownCoins_ = -1.f;
  int shownTroops_ = -1;
  rc::SubscriptionBag subscriptions_;
};
