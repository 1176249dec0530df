#pragma once
// The outline of one collider in a given frame (an object's own space, a body's space or the
// world): what the physics world tests for overlaps, and what point tests run against.
// Plain data, compared as a whole to notice when an outline changed.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace rc {

struct ColliderShape {
  enum class Kind : uint8_t { Box, Circle, Capsule };

  Kind kind = Kind::Box;
  /// Centre of the shape in the frame it is given in, world units.
  Vector2 center{};
  /// Rotation of the shape in that frame, radians counter-clockwise.
  float angle = 0.f;
  /// Box: half extents. Circle: x is the radius (y is unused). Capsule: half extents of its
  /// bounding box; the rounded ends are on the long axis named by `vertical`.
  Vector2 halfSize{0.5f, 0.5f};
  /// Capsule only: the rounded ends are at the top and bottom (true) or left and right.
  bool vertical = true;

  bool operator==(const ColliderShape&) const = default;

  /// The same shape seen from the parent frame in which this frame sits at `origin`, turned
  /// by `radians`.
  ColliderShape Placed(Vector2 origin, float radians) const;
  /// True when `p` (in the shape's frame) lies inside or on the outline.
  bool ContainsPoint(Vector2 p) const;
  /// Area in square world units (used to spread a body's mass over its colliders).
  float Area() const;
  /// Moment of inertia about the frame's origin for a shape of mass `mass`.
  float InertiaAboutOrigin(float mass) const;
  /// Radius of the rounded ends and half length of the straight middle of a capsule.
  float CapsuleRadius() const { return vertical ? halfSize.x : halfSize.y; }
  float CapsuleHalfSegment() const;
};

}  // namespace rc
