/*
 * Converts canvas coordinates, with y up, to window ones, with y down, and keeps a stack of clips
 * for drawing and visibility tests. Begin must come first, since it sets the list, the scale and
 * the bottom clip. End closes clips left open, so pushes and pops on the list stay paired.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>

#include "engine/ui/CanvasScaler.h"

namespace rc {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void UiDrawContext::Begin(DrawList& list, Vector2 window) {
  list_ = &list;
  window_ = CanvasScaler::Sanitize(window);
  scale_ = CanvasScaler::ScaleFor(window_);
  clips_.clear();
  Vector2 canvas = CanvasScaler::CanvasSize(window_);
  // The whole canvas stays at the bottom of the stack; it is not pushed to the list, so PopClip
  // must leave it alone.
  clips_.push_back({0.f, 0.f, canvas.x, canvas.y});
}

void UiDrawContext::End() {
  while (clips_.size() > 1) PopClip();
}

Vector2 UiDrawContext::ToWindow(Vector2 canvas) const { return CanvasScaler::CanvasToWindow(canvas, window_); }

Rect UiDrawContext::ToWindow(Rect c) const {
  // With scale 0.5 and a window 600 high, y 100 and height 200 give a top of 600 - 150 = 450.
  return {c.x * scale_, window_.y - (c.y + c.h) * scale_, c.w * scale_, c.h * scale_};
}

void UiDrawContext::PushClip(Rect canvas) {
  Rect r = Intersect(clips_.back(), canvas);
  clips_.push_back(r);
  list_->PushClip(ToWindow(r));
}

void UiDrawContext::PopClip() {
  if (clips_.size() <= 1) return;
  clips_.pop_back();
  list_->PopClip();
}

bool UiDrawContext::IsVisible(Rect canvas) const {
  const Rect& c = clips_.back();
  return canvas.x < c.x + c.w && canvas.x + canvas.w > c.x && canvas.y < c.y + c.h && canvas.y + canvas.h > c.y;
}

}  // namespace rc
