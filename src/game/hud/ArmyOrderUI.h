#pragma once
// The three order buttons of the battle (Defence, Attack, Back): each tap gives its order to
// the player's army; the button of the order in force cannot be pressed and its icon is drawn
// at 0.3 opacity. On the first level only Attack is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rc {
class Button;
class Image;
}  // namespace rc
class PlayerController;

class ArmyOrderUI : public rc::Component {
  RC_COMPONENT(ArmyOrderUI)

 public:
  /// Opacity of the icon of the order in force.
  static constexpr float kCurrentIconAlpha = 0.3f;

  /// Each button has a child image named "icon".
  rc::Ref<rc::Button> defendButton, attackButton, goHomeButton;
  rc::Ref<PlayerController> playerController;

  void Start() override;
  /// After the frame's orders (taps, keys, an autoplaying policy), so the buttons show them.
  void LateUpdate() override;
  void OnDestroy() override;

  /// The child image named "icon" of `button`, or nullptr.
  static rc::Image* IconOf(const rc::Button* button);

 private:
  void Sync();
  rc::SubscriptionBag subscriptions_;
};
