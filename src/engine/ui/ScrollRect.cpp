/*
 * Scrolls a content rectangle behind a view by dragging, by wheel, or by a normalized position.
 * The input handlers and LateUpdate propose a new anchored position, ask CalculateOffset how far
 * it would leave the view's edge uncovered, and hand the result to SetContentPosition. While
 * dragging, LateUpdate measures the content's speed; otherwise it uses that velocity to coast or
 * to spring back. dragging_ and velocity_ are the state shared between them.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace rc {

namespace {

float& Axis(Vector2& v, int a) { return a ? v.y : v.x; }

// A critically damped spring toward `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

Rect ScrollRect::ViewRect() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->GetWorldRect() : Rect{};
}

// Returns the move that would bring the content back within bounds once it has been shifted by
// `delta`, or zero if it already is. Axes that do not scroll stay at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  const RectTransform* c = content.Get();
  if (!c || movementType == MovementType::Unrestricted) return {};
  Rect v = ViewRect();
  Rect r = c->GetWorldRect();
  auto along = [](float viewMin, float viewSize, float min, float size, float pivot) {
    float max = min + size;
    if (size < viewSize) {
      // Shorter than the view: it rests against the end its pivot is on.
      float extra = viewSize - size;
      // Widening the range to the view's size lets the same edge tests serve short content. For a
      // view of 0..100 and content of 60 with pivot 1, resting at 40..100, min drops by 40 to 0
      // and no correction is needed.
      min -= extra * pivot;
      max += extra * (1.f - pivot);
    }
    // A hair's breadth is rounding in the layout, not a reason to keep springing every frame.
    constexpr float kSlack = 1e-3f;
    if (min > viewMin + kSlack) return viewMin - min;
    if (max < viewMin + viewSize - kSlack) return viewMin + viewSize - max;
    return 0.f;
  };
  Vector2 off;
  if (horizontal) off.x = along(v.x, v.w, r.x + delta.x, r.w, c->pivot.x);
  if (vertical) off.y = along(v.y, v.h, r.y + delta.y, r.h, c->pivot.y);
  return off;
}

// Example: a pull of 100 over a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign
// follows `overshoot`.
float ScrollRect::RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // Grows with the pull but never beyond one view.
  return (1.f - 1.f / (std::fabs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize * (overshoot < 0.f ? -1.f : 1.f);
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  // An unchanged position raises no event, so listeners are not called every frame for content at
  // rest.
  if (!c || c->anchoredPosition == p) return;
  c->anchoredPosition = p;
  onValueChanged.Raise(p);
}

void ScrollRect::OnBeginDrag(const UiPointerEvent& e) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = e.position;
  contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const UiPointerEvent& e) {
  RectTransform* c = content.Get();
  if (!c || !dragging_) return;
  Vector2 pos = c->anchoredPosition;
  // Measured from the start of the drag, not from the last event, so the rubber band's shortening
  // does not build up from one event to the next.
  Vector2 moved = e.position - pointerStart_;
  if (horizontal) pos.x = contentStart_.x + moved.x;
  if (vertical) pos.y = contentStart_.y + moved.y;
  // CalculateOffset works from where the content is now, so it is given the difference and not the
  // new position.
  Vector2 off = CalculateOffset(pos - c->anchoredPosition);
  pos += off;
  if (movementType == MovementType::Elastic) {
    Rect v = ViewRect();
    // `off` has just put the content on the edge. Subtracting the damped pull lets it out again on
    // the side it was dragged to: off.x = -100 in a view of 100 leaves it about 35.5 past the
    // edge.
    if (off.x != 0.f) pos.x -= RubberBand(off.x, v.w);
    if (off.y != 0.f) pos.y -= RubberBand(off.y, v.h);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnScroll(const UiPointerEvent& e) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  Vector2 wheel = e.pointer.scrollDelta;
  Vector2 pos = c->anchoredPosition;
  // Turning the wheel toward the player shows what is further down (or further right).
  if (vertical) pos.y -= wheel.y * scrollSensitivity;
  // A view that scrolls only sideways also answers to the ordinary vertical wheel.
  if (horizontal) pos.x -= (vertical ? wheel.x : wheel.x - wheel.y) * scrollSensitivity;
  // Elastic content is stopped at the edge here too; only a drag stretches past it.
  if (movementType != MovementType::Unrestricted) pos += CalculateOffset(pos - c->anchoredPosition);
  SetContentPosition(pos);
}

// Runs on unscaled time, so scrolling goes on while game time is slowed or stopped.
void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  float dt = Time::unscaledDeltaTime();
  if (!c || dt <= 0.f) return;
  Vector2 pos = c->anchoredPosition;
  Vector2 off = CalculateOffset({});
  if (!dragging_ && (off != Vector2{} || velocity_ != Vector2{})) {
    for (int a = 0; a < 2; ++a) {
      if (!(a ? vertical : horizontal)) { Axis(velocity_, a) = 0.f; continue; }
      // Out of bounds, the spring takes over from coasting and starts with the coasting speed, so
      // the motion has no jump.
      if (movementType == MovementType::Elastic && Axis(off, a) != 0.f) {
        float target = Axis(pos, a) + Axis(off, a);
        float speed = Axis(velocity_, a);
        float next = SmoothDamp(Axis(pos, a), target, speed, elasticity, dt);
        if (std::fabs(next - target) < 0.5f) { next = target; speed = 0.f; }  // settled: no endless creep
        Axis(pos, a) = next;
        Axis(velocity_, a) = speed;
      } else if (inertia) {
        float& speed = Axis(velocity_, a);
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, half a second leaves 0.5 of it. Below one unit per second it stops.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        Axis(pos, a) += speed * dt;
      } else {
        Axis(velocity_, a) = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked after the move, so content that coasts into an edge stops there and loses its
      // speed on that axis.
      Vector2 clamp = CalculateOffset(pos - c->anchoredPosition);
      if (clamp.x != 0.f) velocity_.x = 0.f;
      if (clamp.y != 0.f) velocity_.y = 0.f;
      pos += clamp;
    }
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && hasPrevious_) {
    Vector2 now = (c->anchoredPosition - previousPosition_) / dt;
    // Blends toward the latest speed, by a fifth at dt = 0.02, so one uneven frame does not decide
    // how fast the content coasts after the drag.
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.f, dt * 10.f));
  }
  previousPosition_ = c->anchoredPosition;
  hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Otherwise the first drag frame after enabling could take any move made in between for speed.
  hasPrevious_ = false;
}

// 1 shows the top of the content and 0 the bottom. With a view of 100 and content of 300 reaching
// 50 below it, the result is 50 / 200 = 0.25. Content that fits counts as being at the top.
float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* c = content.Get();
  if (!c) return 1.f;
  Rect v = ViewRect(), r = c->GetWorldRect();
  float hidden = r.h - v.h;
  if (hidden <= 0.f) return 1.f;
  return mathf::Clamp01((v.y - r.y) / hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect v = ViewRect(), r = c->GetWorldRect();
  float hidden = r.h - v.h;
  if (hidden <= 0.f) return;
  float wantY = v.y - mathf::Clamp01(n) * hidden;
  SetContentPosition(c->anchoredPosition + Vector2{0.f, wantY - r.y});
  // Leftover speed would carry the content away from the position just set.
  velocity_.y = 0.f;
}

// 0 shows the left end and 1 the right; content that fits gives 0.
float ScrollRect::horizontalNormalizedPosition() const {
  const RectTransform* c = content.Get();
  if (!c) return 0.f;
  Rect v = ViewRect(), r = c->GetWorldRect();
  float hidden = r.w - v.w;
  if (hidden <= 0.f) return 0.f;
  return mathf::Clamp01((v.x - r.x) / hidden);
}

// The inverse of the getter: n = 0.25 with 200 hidden puts the content's left edge 50 left of the
// view's. Content that fits is not moved.
void ScrollRect::SetHorizontalNormalizedPosition(float n) {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect v = ViewRect(), r = c->GetWorldRect();
  float hidden = r.w - v.w;
  if (hidden <= 0.f) return;
  float wantX = v.x - mathf::Clamp01(n) * hidden;
  SetContentPosition(c->anchoredPosition + Vector2{wantX - r.x, 0.f});
  velocity_.x = 0.f;
}

}  // namespace rc
