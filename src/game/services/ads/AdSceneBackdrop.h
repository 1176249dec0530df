#pragma once
// The painted field behind the figures of a house ad: a sky gradient, two rows of rolling hills
// and the earth of the lane with its lighter trodden strip, in the battlefield's own manner,
// filling the element's rectangle. Draws nothing in headless runs.
#include "engine/ui/Graphic.h"

class AdSceneBackdrop : public rc::Graphic {
  RC_COMPONENT(AdSceneBackdrop)

 public:
  AdSceneBackdrop() { raycastTarget = false; }

  rc::Color skyTop{0.49f, 0.77f, 0.94f, 1.f};
  rc::Color skyBottom{0.85f, 0.93f, 0.98f, 1.f};
  rc::Color hills{0.44f, 0.66f, 0.29f, 1.f};
  rc::Color ground{0.61f, 0.48f, 0.31f, 1.f};
  /// Where the lane's earth begins, 0..1 of the height from the bottom.
  float groundTop = 0.24f;
  float cornerRadius = 18.f;  ///< canvas units
  /// Small stars in the upper sky (a night field).
  bool stars = false;

  void DrawUi(rc::UiDrawContext& ctx, const rc::Rect& rect, const rc::UiState& state) override;
};
