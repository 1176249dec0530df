#pragma once
// A circle collider: `radius` in the object's local units, centred on `offset`. Under a
// non-uniform scale the larger axis sets the world radius.
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace rc {

class CircleCollider2D : public Collider2D {
  RC_COMPONENT(CircleCollider2D)
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius_, Vector2 offset_ = {}) : radius(radius_) { offset = offset_; }

  /// Radius in the object's local units.
  float radius = 0.5f;

  ColliderShape LocalShape(Vector2 scale) const override;
};

}  // namespace rc
