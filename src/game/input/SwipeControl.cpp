/*
 * Tracks a horizontal swipe through two routes that share the same state: Update polls finger 0,
 * and the drag callbacks take pointer events. Both store a start point, let FollowDirection set
 * the direction and move the start on a turn, then save the position for the next comparison. Only
 * the callbacks keep time and speed.
 */
#include "game/input/SwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

double SwipeControl::NowMs() { return rc::Time::realtimeSinceStartup() * 1000.0; }

bool SwipeControl::FollowDirection(rc::Vector2 pointer) {
  swipeLeft = swipeRight = false;
  bool restarted = false;
  if (pointer.x > startTouch.x) {
    swipeRight = true;
    // With start 100 and last 180, a pointer at 170 moves the start to 170; swipeRight stays set
    // for this call, and a next pointer at 160 gives swipeLeft.
    if (pointer.x < lastTouchPos.x) {  // turned back left: a new swipe starts here
      startTouch = pointer;
      restarted = true;
    }
  } else if (pointer.x < startTouch.x) {
    swipeLeft = true;
    if (pointer.x > lastTouchPos.x) {
      startTouch = pointer;
      restarted = true;
    }
  }
  return restarted;
}

void SwipeControl::Update() {
  if (rc::Input::touchCount() <= 0) return;
  const rc::Touch& t = rc::Input::GetTouch(0);
  switch (t.phase) {
    case rc::TouchPhase::Began:
      startTouch = lastTouchPos = t.position;
      isDraging = true;
      deltaX = 0.f;
      break;
    case rc::TouchPhase::Ended:
      isDraging = false;
      lastTouchPos = {};
      swipeLeft = swipeRight = false;
      deltaX = 0.f;
      break;
    case rc::TouchPhase::Moved:
      if (!isDraging) break;
      deltaX = 0.f;
      // Must run before lastTouchPos is overwritten, since a turn shows only against the previous
      // position.
      FollowDirection(t.position);
      lastTouchPos = t.position;
      deltaX = t.position.x - startTouch.x;
      break;
    case rc::TouchPhase::Stationary:
      if (!isDraging) break;
      // A resting finger has no direction but keeps its start, so the swipe carries on when it
      // moves.
      swipeLeft = swipeRight = false;
      lastTouchPos = t.position;
      break;
  }
}

void SwipeControl::OnBeginDrag(const rc::PointerEventData& data) {
  startTouch = lastTouchPos = data.position;
  isDraging = true;
  deltaX = 0.f;
  startTime = NowMs();
}

void SwipeControl::OnDrag(const rc::PointerEventData& data) {
  if (FollowDirection(data.position)) startTime = NowMs();
  deltaX = lastTouchPos.x - startTouch.x;
  // At least a millisecond: a drag step in the same instant as its start is not infinitely fast.
  speed = float(std::fabs(deltaX) / std::max(NowMs() - startTime, 1.0));
  lastTouchPos = data.position;
}

void SwipeControl::OnEndDrag(const rc::PointerEventData&) {
  isDraging = false;
  lastTouchPos = {};
  swipeLeft = swipeRight = false;
  speed = 0.f;
  deltaX = 0.f;
  endTime = NowMs();
}
