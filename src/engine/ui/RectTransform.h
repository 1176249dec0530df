#pragma once
// Where an interface element sits: a rectangle placed relative to its parent's rectangle by
// anchors, an anchored position, a size delta and a pivot, then scaled about the pivot.
// All values are canvas units (see CanvasScaler: origin bottom-left, y up).
//
//   size      = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot at  = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// So with equal anchors sizeDelta is the size, and with anchors 0..1 it is how much larger than
// the parent the element is (negative insets it). The parent is the nearest ancestor with a
// RectTransform; a Canvas object, or no such ancestor, is the whole canvas.
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

/// A laid-out rectangle: local units map to canvas units as origin + scale * local.
struct UiFrame {
  Vector2 origin{};          ///< canvas position of the pivot
  Vector2 scale{1.f, 1.f};   ///< canvas units per local unit (product of localScales)
  Rect local{};              ///< the rectangle in local units, relative to the pivot
  Rect World() const {
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.w * scale.x, local.h * scale.y};
  }
};

class RectTransform : public UiBehaviour {
  RC_COMPONENT(RectTransform)

 public:
  const RectTransform* AsRectTransform() const override { return this; }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.f, 100.f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 localScale{1.f, 1.f};

  /// This element's frame inside `parent` (the layout rule above).
  UiFrame FrameIn(const UiFrame& parent) const;
  /// This element's frame now, walking up the parents (depth-linear; cache it within a frame).
  UiFrame GetFrame() const;
  /// The rectangle in canvas units, after every scale.
  Rect GetWorldRect() const { return GetFrame().World(); }
  /// The size in local units.
  Vector2 size() const;
  bool Contains(Vector2 canvasPoint) const { return GetWorldRect().Contains(canvasPoint); }

  /// The lower-left and upper-right corners relative to the anchors (another way to say
  /// anchoredPosition and sizeDelta, handy for stretched elements).
  Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vector2 offsetMax() const {
    return anchoredPosition + Vector2{sizeDelta.x * (1.f - pivot.x), sizeDelta.y * (1.f - pivot.y)};
  }
  void SetOffsets(Vector2 min, Vector2 max);

  /// Anchors and pivot at one point of the parent, then a position and a size from it.
  void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint);
  void Place(Vector2 anchor, Vector2 position, Vector2 size) { Place(anchor, position, size, anchor); }
  /// Fills the parent less the given insets (left, bottom, right, top).
  void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

  /// The frame of the whole canvas for the current screen (Input::screenSize()).
  static UiFrame CanvasFrame();
  /// The frame of whatever `obj`'s children are laid out in.
  static UiFrame FrameOf(const GameObject* obj);
};

}  // namespace rc
