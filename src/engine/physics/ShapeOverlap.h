#pragma once
// Whether two collider outlines overlap, and the box around one: the exact test behind every
// trigger pair and overlap query. Outlines are taken as they always were for Box2D: a box at its
// size (at least 0.0005 half extent), a circle at its radius, and a capsule as a thin core
// rounded by its radius; two outlines overlap when they are closer than 10 x FLT_EPSILON.
#include "engine/math/Vector2.h"
#include "engine/physics/ColliderShape.h"

namespace rc {

class ShapeOverlap {
 public:
  struct Bounds {
    Vector2 min, max;
  };
  /// True when the two outlines (in one frame, usually world space) touch or overlap.
  static bool Test(const ColliderShape& a, const ColliderShape& b);
  /// The smallest axis-aligned box holding the outline, widened by the overlap tolerance.
  static Bounds BoundsOf(const ColliderShape& s);
};

}  // namespace rc
