/*
 * Measures afresh on every Update how far finger 0, or else the mouse, is from where it was
 * pressed. The flags are cleared first, and a swipe flag is set again each frame while the drag
 * stays beyond the threshold.
 */
#include "game/input/Swipe.h"

#include <cmath>

#include "engine/input/Input.h"

void Swipe::Update() {
  tab = swipeLeft = swipeRight = false;
  const bool touching = rc::Input::touchCount() > 0;
  const rc::Touch* touch = touching ? &rc::Input::GetTouch(0) : nullptr;

  if (rc::Input::GetMouseButtonDown(0) || (touch && touch->phase == rc::TouchPhase::Began)) {
    tab = true;
    isDraging = true;
    startTouch = touch ? touch->position : rc::Input::mousePosition();
  } else if (rc::Input::GetMouseButtonUp(0) || (touch && touch->phase == rc::TouchPhase::Ended)) {
    isDraging = false;
    swipeDelta = {};
  }

  swipeDelta = {};
  if (isDraging) {
    if (touch) swipeDelta = touch->position - startTouch;
    else if (rc::Input::GetMouseButton(0)) swipeDelta = rc::Input::mousePosition() - startTouch;
  }

  // A delta of (-130, 40) is about 136 long and mostly sideways, so it sets swipeLeft.
  if (swipeDelta.Magnitude() > kThreshold && std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
    if (swipeDelta.x < 0.f) swipeLeft = true;
    else swipeRight = true;
  }
}

void Swipe::Reset() {
  startTouch = swipeDelta = {};
  isDraging = false;
}
