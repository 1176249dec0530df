/*
 * Builds a circle outline whose radius follows the larger scale axis.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace rc {

ColliderShape CircleCollider2D::LocalShape(Vector2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = {offset.x * scale.x, offset.y * scale.y};
  // Signs are dropped before comparing: radius 0.5 under scale (2, -3) gives 1.5.
  float r = SafeLength(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
  s.halfSize = {r, r};
  return s;
}

}  // namespace rc
