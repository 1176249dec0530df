/*
 * Keeps a body's settings in its own fields and mirrors them into the Box2D body while there is
 * one, so the setters work before enabling and on templates. Setters that take numbers refuse bad
 * input before anything is stored, leaving the old value in force. Mass is not written to Box2D
 * here: it goes through PhysicsWorld::RefreshMass, also after a change that makes Box2D recompute
 * it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace rc {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when an
  // enumerator is left out.
  return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (b2Body* body = rt_.link.body) {
    body->SetType(ToBox2D(type));
    PhysicsWorld::Get().RefreshMass(*this);  // Box2D reset it when the type changed
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    spdlog::warn("physics: gravity scale for '{}' is not a number; keeping {}", name(), gravityScale_);
    return;
  }
  gravityScale_ = scale;
  if (b2Body* body = rt_.link.body) body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float kilograms) {
  // NaN compares false with everything, so the sign test alone would let it through. AddForce
  // divides by mass_, hence zero is refused too.
  if (!std::isfinite(kilograms) || kilograms <= 0.f) {
    spdlog::warn("physics: mass {} for '{}' is not a positive number; keeping {}", kilograms, name(), mass_);
    return;
  }
  mass_ = kilograms;
  if (rt_.link.body) PhysicsWorld::Get().RefreshMass(*this);
}

void Rigidbody2D::SetLinearDamping(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0.f) {
    spdlog::warn("physics: linear damping {} for '{}' must be zero or more; keeping {}", perSecond,
                 name(), linearDamping_);
    return;
  }
  linearDamping_ = perSecond;
  if (b2Body* body = rt_.link.body) body->SetLinearDamping(perSecond);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (b2Body* body = rt_.link.body) {
    body->SetFixedRotation(HasConstraint(c, RigidbodyConstraints2D::FreezeRotation));
    PhysicsWorld::Get().RefreshMass(*this);  // SetFixedRotation resets it
  }
}

// Damping, gravity and forces change the live velocity without touching velocity_, so the Box2D
// body is asked first.
Vector2 Rigidbody2D::velocity() const {
  if (const b2Body* body = rt_.link.body) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  // Checked before the frozen axes are zeroed, so a bad component refuses the whole vector even on
  // a frozen axis.
  if (!Finite(v)) {
    spdlog::warn("physics: velocity for '{}' is not a number; ignored", name());
    return;
  }
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.f;
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.f;
  velocity_ = v;
  if (b2Body* body = rt_.link.body) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
  if (!Finite(force)) {
    spdlog::warn("physics: force on '{}' is not a number; ignored", name());
    return;
  }
  if (type_ != RigidbodyType2D::Dynamic) return;
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) force.x = 0.f;
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) force.y = 0.f;
  b2Body* body = rt_.link.body;
  // An impulse changes velocity by impulse / mass: {5, 0} on mass 2 adds {2.5, 0}. In the world
  // Box2D does this and wakes the body; outside it, velocity_ takes the change. Forces instead add
  // up in pendingForce until a step applies them.
  if (mode == ForceMode::Impulse) {
    if (body) body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else velocity_ += force / mass_;
    return;
  }
  // A force acts over a step; a body out of the world has no step to act over.
  if (body) rt_.pendingForce += force;
}

}  // namespace rc
