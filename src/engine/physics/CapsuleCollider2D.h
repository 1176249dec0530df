#pragma once
// A capsule collider (a rectangle with rounded ends, the usual outline of a standing soldier):
// `size` is its bounding box in local units; `direction` says which ends are round. A capsule
// no longer than it is wide is a circle.
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace rc {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  RC_COMPONENT(CapsuleCollider2D)
 public:
  CapsuleCollider2D() = default;
  explicit CapsuleCollider2D(Vector2 size_, CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical,
                             Vector2 offset_ = {})
      : size(size_), direction(direction_) { offset = offset_; }

  /// Width and height of the bounding box, in the object's local units.
  Vector2 size{0.5f, 1.f};
  /// Vertical: round at the top and bottom. Horizontal: round at the left and right.
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  ColliderShape LocalShape(Vector2 scale) const override;
};

}  // namespace rc
