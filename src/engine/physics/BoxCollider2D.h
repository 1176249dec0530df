#pragma once
// A rectangle collider: `size` in the object's local units, centred on `offset`, turning with the
// object.
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace rc {

class BoxCollider2D : public Collider2D {
  RC_COMPONENT(BoxCollider2D)
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size_, Vector2 offset_ = {}) : size(size_) { offset = offset_; }

  /// Width and height in the object's local units.
  Vector2 size{1.f, 1.f};

  ColliderShape LocalShape(Vector2 scale) const override;
};

}  // namespace rc
