#pragma once
// The swipe-driven camera: each swipe jumps the view sideways by a tween in the swipe's
// direction, as far as the swipe went and as fast as it was, inside [minXPos, maxXPos]. Can
// also centre on an object (which ends swipe control) or walk toward one end.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

class SwipeControl;
class Swipe;
class SwipeDetector;

class CameraMovement : public rc::Component {
  RC_COMPONENT(CameraMovement)

 public:
  /// The x range of the camera, world units.
  float minXPos = 0.f, maxXPos = 32.f;
  /// The swipe speed last read (pixels per millisecond); world units per second in Move.
  float speed = 3.f;
  rc::Ref<Swipe> swipe;
  rc::Ref<SwipeDetector> swipeDetector;
  rc::Ref<SwipeControl> swipeControl;
  float maxDistanceDelay = 0.f, duration = 0.f;
  rc::Ease easeMode = rc::Ease::OutQuad;
  bool canControl = true;

  void Start() override;
  void Update() override;

  /// Tweens the camera's x by the swipe's length / 50 world units: toward +x for a left swipe
  /// (`direction` true), toward -x otherwise; over clamp(1 / s, 0.5, 1) seconds with s the
  /// swipe speed clamped to [0, 8]. Replaces a tween already running.
  void MoveByTween(bool direction, float s);
  /// Walks toward minXPos (`direction` true) or maxXPos by speed x frame time.
  void Move(bool direction);
  /// Centres the camera on `target` (clamped to the range) and ends swipe control.
  void FollowTarget(rc::GameObject* target);
};
