#pragma once
// Keeps the battle camera on the object the player pans (InputController's target), so the
// headless battle never needs a camera and the view follows whatever moves the target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BattleCamera : public rc::Component {
  RC_COMPONENT(BattleCamera)

 public:
  rc::Ref<rc::GameObject> target;

  /// After every Update and routine of the frame, so the frame is drawn where the target ended.
  void LateUpdate() override;
};
