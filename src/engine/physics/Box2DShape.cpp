#include "engine/physics/Box2DShape.h"

#include <algorithm>

namespace rc {

namespace {
// Half width of a capsule's core; the rounding radius makes up the rest.
constexpr float kCoreHalfWidth = b2_linearSlop;
constexpr float kMinHalf = 0.0005f;
}  // namespace

Box2DShape::Box2DShape(const ColliderShape& s) {
  b2Vec2 c(s.center.x, s.center.y);
  switch (s.kind) {
    case ColliderShape::Kind::Circle:
      circle_ = true;
      circleShape_.m_p = c;
      circleShape_.m_radius = std::max(s.halfSize.x, kMinHalf);
      return;
    case ColliderShape::Kind::Box:
      polygonShape_.SetAsBox(std::max(s.halfSize.x, kMinHalf), std::max(s.halfSize.y, kMinHalf), c, s.angle);
      // No skin: sensors only test overlap, and an outline should be exactly its size.
      polygonShape_.m_radius = 0.f;
      return;
    case ColliderShape::Kind::Capsule: {
      float r = s.CapsuleRadius(), seg = s.CapsuleHalfSegment();
      if (r <= kCoreHalfWidth * 2.f) {  // too thin to round: a box does
        polygonShape_.SetAsBox(std::max(s.halfSize.x, kMinHalf), std::max(s.halfSize.y, kMinHalf), c, s.angle);
        polygonShape_.m_radius = 0.f;
        return;
      }
      float across = kCoreHalfWidth, along = seg + kCoreHalfWidth;
      if (s.vertical) polygonShape_.SetAsBox(across, along, c, s.angle);
      else polygonShape_.SetAsBox(along, across, c, s.angle);
      polygonShape_.m_radius = r - kCoreHalfWidth;
      return;
    }
  }
}

}  // namespace rc
