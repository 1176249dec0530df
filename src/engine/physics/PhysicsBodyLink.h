#pragma once
// One Box2D body tied to one transform: remembers the pose both sides last agreed on, so the
// physics world can tell a transform moved by game code from one it moved itself.
// Copies start unlinked (a cloned component makes its own body when it is enabled).
#include "engine/math/Vector2.h"

class b2Body;

namespace rc {

struct PhysicsBodyLink {
  PhysicsBodyLink() = default;
  PhysicsBodyLink(const PhysicsBodyLink&) {}
  PhysicsBodyLink& operator=(const PhysicsBodyLink&) { return *this; }

  b2Body* body = nullptr;
  /// The transform's world position and rotation (degrees) when the two last agreed.
  Vector2 transformPosition{};
  float transformDegrees = 0.f;
  /// The body's position and angle (radians) at that moment.
  Vector2 bodyPosition{};
  float bodyRadians = 0.f;
};

}  // namespace rc
