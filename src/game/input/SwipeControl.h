#pragma once
// Reads horizontal swipes of the first finger (polled every frame) or of a dragged pointer
// (drag callbacks): the swipe's direction, how far it has gone and how fast, restarting the
// swipe where the finger turns back. The swipe-driven camera reads it.
#include "engine/core/Component.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector2.h"

class SwipeControl : public rc::Component {
  RC_COMPONENT(SwipeControl)

 public:
  bool tab = false, swipeLeft = false, swipeRight = false, swipeDirection = false, isDraging = false;
  /// Pixels per millisecond since the swipe (re)started; set by drag callbacks.
  float speed = 0.f;
  /// Pixels the swipe has gone along x, signed.
  float deltaX = 0.f;
  rc::Vector2 startTouch{}, swipeDelta{}, lastTouchPos{};
  /// Real time of the swipe's start and end, milliseconds since start-up.
  double startTime = 0.0, endTime = 0.0;

  void Update() override;

  /// Drag callbacks of the input surface (window pixels).
  void OnBeginDrag(const rc::PointerEventData& data);
  void OnDrag(const rc::PointerEventData& data);
  void OnEndDrag(const rc::PointerEventData& data);

 private:
  /// The direction rules of a move: returns true when the swipe restarted at `pointer`.
  bool FollowDirection(rc::Vector2 pointer);
  static double NowMs();
};
