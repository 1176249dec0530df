#pragma once
// Like Swipe, but any movement counts as a swipe, a release forgets the drag, and a mouse drag
// that turns back starts a new swipe from where it turned.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class SwipeDetector : public rc::Component {
  RC_COMPONENT(SwipeDetector)

 public:
  bool tab = false, swipeLeft = false, swipeRight = false, isDraging = false;
  rc::Vector2 startTouch{}, swipeDelta{}, lastTouch{};
  double dragTime = 0.0, speed = 0.0;
  /// The mouse's last horizontal direction: true right, false left, empty before any move.
  std::optional<bool> swipeDirection;

  rc::Vector2 SwipeDelta() const { return swipeDelta; }
  bool Tab() const { return tab; }
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }

  void Update() override;
  /// Forgets the drag: no delta, start or last position, not dragging.
  void Reset();
  /// Reset() 0.2 s of game time from now.
  void DelayReset();

 private:
  rc::Routine ResetLater();
};
