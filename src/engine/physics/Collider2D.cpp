#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace rc {

namespace {
uint64_t nextColliderSequence = 1;
// Smaller outlines are degenerate for Box2D; a thousandth of a unit is invisible in the battle.
constexpr float kMinLength = 0.001f;
}  // namespace

Collider2D::Runtime::Runtime() : sequence(nextColliderSequence++) {}

float Collider2D::SafeLength(float v) const {
  if (!std::isfinite(v)) {
    Log::WarnOnce("collider-size:" + name(),
                  "physics: the collider on '" + name() + "' has a size that is not a number; using 0.001");
    return kMinLength;
  }
  v = std::fabs(v);
  return v < kMinLength ? kMinLength : v;
}

ColliderShape Collider2D::WorldShape() const {
  const Transform& t = transform();
  Vector3 p = t.position();
  return LocalShape(t.lossyScale()).Placed({p.x, p.y}, t.rotation() * mathf::Deg2Rad);
}

void Collider2D::OnEnable() {
  ++rt_.generation;
  PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.RemoveCollider(*this);
  // A collider on its way out cannot wait for the next step to say goodbye: the other side
  // hears of it now, while both still exist.
  if (IsDestroying() || gameObject().IsDestroying()) world.ForgetOverlaps(*this, true);
}

void Collider2D::OnDestroy() {
  // Switched off earlier and now destroyed before the next step: its pending exits go out now,
  // to the side that lives on.
  PhysicsWorld::Get().ForgetOverlaps(*this, false);
}

}  // namespace rc
