#pragma once
// A component that draws itself into the world's draw list. The renderer collects every active
// Drawable each frame, orders them by sortingOrder (then by `sortKey`, then creation) and calls
// Draw. Headless runs never call Draw, so drawables build no geometry there.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace rc {

class Drawable : public Component {
 public:
  /// Larger orders are drawn later (on top).
  int sortingOrder = 0;
  /// Tie-break among equal orders: larger keys are drawn first (the battle uses the lane
  /// height, so units farther up the lane are drawn behind).
  float sortKey = 0.f;
  /// Tint multiplied into everything this drawable emits (fades, hit flashes).
  Color tint = Color::White();

  /// Appends this object's shapes in world units.
  virtual void Draw(DrawList& list) = 0;
};

}  // namespace rc
