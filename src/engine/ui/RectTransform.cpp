/*
 * Turns anchors, pivot and offsets into rectangles in canvas units. GetFrame climbs to the nearest
 * laid-out ancestor through FrameOf, which calls GetFrame again, until a Canvas or the top of the
 * tree supplies CanvasFrame; FrameIn then applies one level of layout on the way back. Nothing is
 * cached, so a result reflects the fields as they are at the call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace rc {

Vector2 RectTransform::size() const {
  UiFrame parent = FrameOf(gameObject().parent());
  Vector2 p{parent.local.w, parent.local.h};
  return {p.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// Example: in an 800 x 600 canvas with anchors 0..1, sizeDelta (-40, -20), a centred pivot and no
// offset, the size is 760 x 580 and the pivot lands at (400, 300). `local` starts at (-380, -290),
// so the element spans 20..780 by 10..590.
UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  const Rect& p = parent.local;
  Vector2 sz{p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  Vector2 anchorRef{mathf::Lerp(anchorMin.x, anchorMax.x, pivot.x), mathf::Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  Vector2 pivotInParent{p.x + p.w * anchorRef.x + anchoredPosition.x, p.y + p.h * anchorRef.y + anchoredPosition.y};
  UiFrame f;
  f.origin = {parent.origin.x + parent.scale.x * pivotInParent.x, parent.origin.y + parent.scale.y * pivotInParent.y};
  f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  f.local = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
  return f;
}

UiFrame RectTransform::CanvasFrame() {
  Vector2 size = CanvasScaler::CanvasSize(Input::screenSize());
  UiFrame f;
  f.local = {0.f, 0.f, size.x, size.y};
  return f;
}

// Starts at `obj` itself, and objects without a RectTransform are passed over.
UiFrame RectTransform::FrameOf(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return CanvasFrame();
    if (const RectTransform* rt = o->GetComponent<RectTransform>()) return rt->GetFrame();
  }
  return CanvasFrame();
}

UiFrame RectTransform::GetFrame() const {
  if (GetComponent<Canvas>()) return CanvasFrame();
  return FrameIn(FrameOf(gameObject().parent()));
}

// Uses the current pivot, so set that first; changing it later moves the rectangle.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  sizeDelta = max - min;
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 sz, Vector2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = sz;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  SetOffsets({left, bottom}, {-right, -top});
}

}  // namespace rc
