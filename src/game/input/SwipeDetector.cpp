/*
 * Follows finger 0 or the mouse from press to release and flags the side the current offset points
 * to. The mouse route also remembers its last position and direction between frames to notice a
 * turn, while a finger is measured from its start throughout. A release goes through Reset, which
 * DelayReset runs later.
 */
#include "game/input/SwipeDetector.h"

#include <cmath>

#include "engine/input/Input.h"

void SwipeDetector::Update() {
  tab = swipeLeft = swipeRight = false;
  const bool touching = rc::Input::touchCount() > 0;
  const rc::Touch* touch = touching ? &rc::Input::GetTouch(0) : nullptr;

  if (rc::Input::GetMouseButtonDown(0) || (touch && touch->phase == rc::TouchPhase::Began)) {
    tab = true;
    isDraging = true;
    startTouch = lastTouch = touch ? touch->position : rc::Input::mousePosition();
  } else if (rc::Input::GetMouseButtonUp(0) || (touch && touch->phase == rc::TouchPhase::Ended)) {
    Reset();
  }

  swipeDelta = {};
  if (isDraging) {
    if (touch) {
      swipeDelta = touch->position - startTouch;
    } else if (rc::Input::GetMouseButton(0)) {
      const rc::Vector2 now = rc::Input::mousePosition();
      const float step = now.x - lastTouch.x;
      if (step != 0.f) {
        // Start 100, last 180 and now 170 after a move right: the start becomes 180 and the offset
        // -10, so a level drag sets swipeLeft in this same frame.
        const bool right = step > 0.f;
        // Turning back starts the swipe again from the turning point.
        if (swipeDirection && *swipeDirection != right) startTouch = lastTouch;
        swipeDirection = right;
      }
      lastTouch = now;
      swipeDelta = now - startTouch;
    }
  }

  if (swipeDelta != rc::Vector2{} && std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
    if (swipeDelta.x < 0.f) swipeLeft = true;
    else swipeRight = true;
  }
}

void SwipeDetector::Reset() {
  startTouch = swipeDelta = lastTouch = {};
  isDraging = false;
}

void SwipeDetector::DelayReset() { StartRoutine(ResetLater()); }

rc::Routine SwipeDetector::ResetLater() {
  co_await rc::Wait(0.2f);
  Reset();
}
