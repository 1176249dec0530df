#pragma once
// Builds the Box2D shape for a ColliderShape (engine-internal: the only place that knows how
// our outlines map onto Box2D's). A capsule is a thin box with a rounding radius, which Box2D's
// overlap tests honour, so every collider is one fixture.
#include <box2d/box2d.h>

#include "engine/physics/ColliderShape.h"

namespace rc {

class Box2DShape {
 public:
  explicit Box2DShape(const ColliderShape& s);
  Box2DShape(const Box2DShape&) = delete;
  Box2DShape& operator=(const Box2DShape&) = delete;

  /// Valid while this object lives.
  const b2Shape& shape() const { return circle_ ? static_cast<const b2Shape&>(circleShape_) : polygonShape_; }

 private:
  b2PolygonShape polygonShape_;
  b2CircleShape circleShape_;
  bool circle_ = false;
};

}  // namespace rc
