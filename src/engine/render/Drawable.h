#pragma once
// A component that draws itself into the world's draw list. The renderer collects every active
// Drawable each frame, orders them by sortingOrder (then by `sortKey`, then creation) and calls
// Draw. Headless runs never call Draw, so drawables build no geometry there.
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace rc {

class Drawable : public Component {
 public:
  Drawable();
  /// A clone (Instantiate) is a new drawable, later in creation order than its template.
  Drawable(const Drawable& o);
  ~Drawable() override;

  /// Larger orders are drawn later (on top).
  int sortingOrder = 0;
  /// Tie-break among equal orders: larger keys are drawn first (the battle uses the lane
  /// height, so units farther up the lane are drawn behind).
  float sortKey = 0.f;
  /// Tint multiplied into everything this drawable emits (fades, hit flashes). Each drawable
  /// applies it to the colours it emits; the renderer does not.
  Color tint = Color::White();

  /// Appends this object's shapes in world units.
  virtual void Draw(DrawList& list) = 0;

  /// Every drawable that exists, in no particular order (templates and inactive ones too);
  /// the renderer filters and sorts. Valid until a drawable is created or deleted.
  static std::span<Drawable* const> Live();
  /// Grows with every drawable made: the last tie-break of the draw order.
  uint64_t creationOrder() const { return creation_; }

 private:
  void Register();
  uint64_t creation_ = 0;
  size_t slot_ = 0;  // index in the live list, kept so leaving it is O(1)
};

}  // namespace rc
