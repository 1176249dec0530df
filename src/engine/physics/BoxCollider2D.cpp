/*
 * Scales a box's offset and size into an outline that is not yet turned; WorldShape places it.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace rc {

ColliderShape BoxCollider2D::LocalShape(Vector2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // A negative scale mirrors the centre, while SafeLength keeps the sizes positive.
  s.center = {offset.x * scale.x, offset.y * scale.y};
  s.halfSize = {SafeLength(size.x * scale.x) * 0.5f, SafeLength(size.y * scale.y) * 0.5f};
  return s;
}

}  // namespace rc
