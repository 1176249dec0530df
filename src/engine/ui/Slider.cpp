/*
 * Maps a pointer position to a value, and the value back to the anchors of the fill and handle.
 * Pointer events go through ValueAt into SetValue, which stores the cleaned number, moves both
 * rectangles and then raises the event. Reversed directions are flipped on both ways, so picture
 * and pointer agree.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace rc {

float Slider::Clean(float v) const {
  // Sorted here because minValue may be the larger one; a NaN or infinite input falls to the lower
  // bound.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  return std::fabs(range) < 1e-9f ? 0.f : mathf::Clamp01((value_ - minValue) / range);
}

void Slider::SetNormalizedValue(float n) { SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(n))); }

float Slider::ValueAt(Vector2 p) const {
  Rect r = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->GetWorldRect() : Rect{};
  float length = Vertical() ? r.h : r.w;
  // A track without length keeps the current value instead of dividing by zero.
  if (length <= 0.f) return value_;
  float t = Vertical() ? (p.y - r.y) / length : (p.x - r.x) / length;
  t = mathf::Clamp01(t);
  // On a RightToLeft slider from 0 to 10, a pointer a quarter in from the left gives 0.75, so 7.5.
  if (Reversed()) t = 1.f - t;
  return Clean(mathf::Lerp(minValue, maxValue, t));
}

void Slider::OnPointerDown(const UiPointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // A press on the track must not inherit the offset of an earlier handle grab.
  grabOffset_ = {};
  RectTransform* handle = handleRect.Get();
  if (handle && handle->Contains(e.position)) {
    grabOffset_ = e.position - handle->GetWorldRect().Center();  // keep the grab point under the pointer
  } else {
    SetValue(ValueAt(e.position));
  }
}

void Slider::OnDrag(const UiPointerEvent& e) {
  if (!IsInteractable()) return;
  SetValue(ValueAt(e.position - grabOffset_));
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = Vertical() ? 1 : 0;
  auto set = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    if (Reversed()) {
      set(fill->anchorMin, 1.f - n);
      set(fill->anchorMax, 1.f);
    } else {
      set(fill->anchorMin, 0.f);
      set(fill->anchorMax, n);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = Reversed() ? 1.f - n : n;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

}  // namespace rc
