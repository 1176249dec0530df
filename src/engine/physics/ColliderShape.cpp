/*
 * Geometry of the outlines: Placed carries a shape into its parent frame, and the other methods
 * answer containment, area and inertia from the same few fields. Capsules are treated as a
 * straight segment with a radius around it, except for inertia.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace rc {

namespace {
Vector2 Rotate(Vector2 v, float radians) {
  if (radians == 0.f) return v;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

ColliderShape ColliderShape::Placed(Vector2 origin, float radians) const {
  ColliderShape out = *this;
  // The centre turns about the frame's origin before it is shifted: centre (1, 0), turned a
  // quarter and placed at (2, 3), ends at (2, 4).
  out.center = origin + Rotate(center, radians);
  out.angle = angle + radians;
  return out;
}

float ColliderShape::CapsuleHalfSegment() const {
  float along = vertical ? halfSize.y : halfSize.x;
  // Half sizes (0.5, 1) on a vertical capsule give radius 0.5 and half segment 0.5. A capsule
  // wider than long would go negative, so it stops at zero and becomes a circle.
  return std::max(along - CapsuleRadius(), 0.f);
}

bool ColliderShape::ContainsPoint(Vector2 p) const {
  // Turning the point back by the shape's angle lets the cases below work along unrotated axes.
  Vector2 d = Rotate(p - center, -angle);
  switch (kind) {
    case Kind::Box:
      return std::fabs(d.x) <= halfSize.x && std::fabs(d.y) <= halfSize.y;
    case Kind::Circle:
      return d.SqrMagnitude() <= halfSize.x * halfSize.x;
    case Kind::Capsule: {
      float seg = CapsuleHalfSegment(), r = CapsuleRadius();
      // Closest point on the middle segment; the capsule is everything within `r` of it. With seg
      // and r both 0.5, (0.3, 0.8) is nearest to (0, 0.5) and lies inside.
      Vector2 nearest = vertical ? Vector2{0.f, mathf::Clamp(d.y, -seg, seg)}
                                 : Vector2{mathf::Clamp(d.x, -seg, seg), 0.f};
      return (d - nearest).SqrMagnitude() <= r * r;
    }
  }
  return false;
}

float ColliderShape::Area() const {
  switch (kind) {
    case Kind::Box: return 4.f * halfSize.x * halfSize.y;
    case Kind::Circle: return mathf::Pi * halfSize.x * halfSize.x;
    case Kind::Capsule: {
      float r = CapsuleRadius();
      // A rectangle of 2r by twice the half segment, plus two half circles.
      return 4.f * r * CapsuleHalfSegment() + mathf::Pi * r * r;
    }
  }
  return 0.f;
}

float ColliderShape::InertiaAboutOrigin(float mass) const {
  float own = 0.f;
  switch (kind) {
    case Kind::Circle: own = 0.5f * mass * halfSize.x * halfSize.x; break;
    // A capsule is close enough to its bounding box for how units turn.
    case Kind::Box:
    // The usual (w² + h²) / 12 for a box becomes / 3 with half sizes.
    case Kind::Capsule: own = mass * (halfSize.x * halfSize.x + halfSize.y * halfSize.y) / 3.f; break;
  }
  // Parallel axis theorem: moves the inertia from the shape's centre to the frame's origin.
  return own + mass * center.SqrMagnitude();
}

}  // namespace rc
