#pragma once
// A rig shown in the interface: draws the SkeletonAnimation on the same object inside this
// element's rectangle, in the interface's own pass (so it sits in front of the world and among
// the panels), and keeps the world pass from drawing it too. The rig's origin stands at `pivot`
// of the rectangle and `unitsHigh` rig units fill the rectangle's height; fades of the panel
// above it fade the figure. Add the SkeletonAnimation first, with unscaledTime for figures on
// panels that show while the game is paused.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace rc {

class UiSkeleton : public Graphic {
  RC_COMPONENT(UiSkeleton)

 public:
  UiSkeleton() { raycastTarget = false; }

  /// Rig units shown over the rectangle's height (a soldier is about 1.6 units tall).
  float unitsHigh = 2.f;
  /// Where in the rectangle the rig's origin (its feet) stands, 0..1 of its width and height.
  Vector2 pivot{0.5f, 0.f};
  /// Keeps the figure inside the rectangle (a figure walking out of a framed scene).
  bool clip = false;

  void Awake() override;
  void DrawUi(UiDrawContext& ctx, const Rect& rect, const UiState& state) override;

 private:
  Ref<SkeletonAnimation> rig_;
};

}  // namespace rc
