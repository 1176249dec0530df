/*
 * Scales a capsule's bounding box and records which axis carries the round ends.
 */
#include "engine/physics/CapsuleCollider2D.h"

namespace rc {

ColliderShape CapsuleCollider2D::LocalShape(Vector2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = {offset.x * scale.x, offset.y * scale.y};
  // The ends stay circular under uneven scale, because CapsuleRadius is read from these scaled
  // halves.
  s.halfSize = {SafeLength(size.x * scale.x) * 0.5f, SafeLength(size.y * scale.y) * 0.5f};
  s.vertical = direction == CapsuleDirection2D::Vertical;
  return s;
}

}  // namespace rc
