#pragma once
// Classifies a drag of the first finger or the mouse as a tap or a left or right swipe once it
// has gone 125 pixels, mostly sideways. Polled every frame; the flags hold for that frame.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class Swipe : public rc::Component {
  RC_COMPONENT(Swipe)

 public:
  /// Pixels a drag must cover before it counts as a swipe.
  static constexpr float kThreshold = 125.f;

  bool tab = false, swipeLeft = false, swipeRight = false, isDraging = false;
  rc::Vector2 startTouch{}, swipeDelta{};
  double dragTime = 0.0, speed = 0.0;

  rc::Vector2 SwipeDelta() const { return swipeDelta; }
  bool Tab() const { return tab; }
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }

  void Update() override;
  /// Forgets the drag: no delta, no start, not dragging.
  void Reset();
};
