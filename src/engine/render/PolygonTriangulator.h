#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping, with a
// fan for convex input. Keeps its scratch buffers, so repeated use allocates nothing.
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace rc {

class PolygonTriangulator {
 public:
  /// Appends triangles as index triples into `points` (offset by `base`) to `out`, each wound
  /// like the polygon. Fewer than three points give nothing. A self-intersecting outline still
  /// gets triangles (a fan of what ear clipping could not cut), never a failure.
  void Triangulate(std::span<const Vector2> points, std::vector<int>& out, int base = 0);

  /// True when every turn goes the same way and the outline winds once.
  static bool IsConvex(std::span<const Vector2> points);
  /// Shoelace area: positive for counter-clockwise in a y-up frame.
  static float SignedArea(std::span<const Vector2> points);

 private:
  std::vector<int> remaining_;
};

}  // namespace rc
