/*
 * The shooter's side sets target and shooter first; Start then reads the damage and starts Launch,
 * which computes one velocity and leaves the flight to the rigidbody. Until Launch succeeds,
 * launching and stop keep Update from touching the projectile. A flight ends by hitting the chosen
 * target, by an arrow dropping below the target's recorded height, or by a bone leaving the field.
 */
#include "game/units/Projectile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/MainModel.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"
#include "game/units/ProjectileShooter.h"

void Projectile::SetTarget(rc::GameObject* target) {
  m_target = target;
  // A snapshot half a unit above the target's position; it does not follow a target that moves
  // later.
  if (target) targetPos = target->transform.position() + rc::Vector3(0.f, 0.5f, 0.f);
}

void Projectile::SetParent(CharacterController2D* unit) { SetShooter(unit, unit); }

void Projectile::SetShooter(ProjectileShooter* s, rc::Component* c) {
  (void)s;
  shooter = c;
}

// Gives null when the stored component is absent or is no shooter, so callers test the result.
ProjectileShooter* Projectile::Shooter() const { return dynamic_cast<ProjectileShooter*>(shooter.Get()); }

bool Projectile::LaunchSpeed(float g, float d, float h, float angleRad, float& v) {
  float denom = d * std::tan(angleRad) + h;
  if (denom <= 0.f || (d == 0.f && h == 0.f)) return false;
  float c = std::cos(angleRad);
  if (std::fabs(c) < 1e-6f) return false;
  // With g 10, d 10, h 0 and 45 degrees, the root is about 7.07 and dividing by the cosine gives a
  // speed of 10.
  v = (1.f / c) * std::sqrt(0.5f * g * d * d / denom);
  return std::isfinite(v);
}

void Projectile::Start() {
  rb = GetComponent<rc::Rigidbody2D>();
  if (ProjectileShooter* s = Shooter()) damage = s->ShooterDamage();
  launching = false;
  stop = true;
  if (MainModel::playMode == PlayMode::Normal && rc::Random::Range(0, 101) <= 20) {
    missed = true;
    // A miss still flies its normal path; with the collider off it simply cannot touch the target.
    if (auto* box = GetComponent<rc::BoxCollider2D>()) box->SetEnabled(false);
  }
  StartRoutine(Launch());
}

rc::Routine Projectile::Launch() {
  // Brings the rotation into 0 to 360: -30 becomes 330, which is over 180, so the throw goes left
  // at 30 degrees.
  float a = isBone ? 20.f : std::fmod(std::fmod(transform().localRotation, 360.f) + 360.f, 360.f);
  bool targetOnLeft = false;
  if (a > 180.f) {
    targetOnLeft = true;
    a = 360.f - a;
  }
  float theta = std::fabs(a) * rc::mathf::Deg2Rad;
  if (!m_target || !rb) co_await rc::WaitUntil([this] { return !m_target || (m_target && rb); });
  rc::GameObject* target = m_target.Get();
  if (!target || !rb) {
    rc::Scene::Destroy(&gameObject());
    co_return;
  }
  rc::Vector3 pos = transform().position(), tp = target->transform.position();
  if (tp.x < pos.x) targetOnLeft = true;
  float g = rc::Physics2D::gravity().Magnitude();
  float d = std::fabs(tp.x - pos.x);
  float h = isBone ? pos.y - (tp.y + 0.5f) : std::fabs(pos.y - (tp.y + 0.5f));
  float v = 0.f;
  if (!LaunchSpeed(g, d, h, theta, v)) {
    // No throw at this angle reaches the target: the projectile is not launched at all.
    rc::Scene::Destroy(&gameObject());
    co_return;
  }
  float s = targetOnLeft ? -1.f : 1.f;
  rb->SetVelocity({d == 0.f ? 0.f : s * v * std::cos(theta), v * std::sin(theta)});
  launching = true;
  stop = false;
}

void Projectile::Update() {
  // Counted before the early return, so a missed arrow goes on fading after it has stuck.
  if (missed) fadeAge += rc::Time::deltaTime();
  if (!launching || stop) return;
  rc::Vector3 pos = transform().position();
  // Subtracting 0.5 undoes the offset added in SetTarget, leaving the target's own height at that
  // moment.
  if (!isBone && pos.y < targetPos.y - 0.5f) {
    stuck = true;
    if (rb) {
      rb->SetVelocity({0.f, 0.f});
      rb->SetConstraints(rc::RigidbodyConstraints2D::FreezeAll);
      rb->SetGravityScale(0.f);
    }
    launching = false;
    stop = true;
    rc::Scene::Destroy(&gameObject(), 3.f);
    return;
  }
  // Bones skip the sticking branch above, so these bounds are what removes one that hit nothing.
  if (isBone && (pos.x < kFieldMinX || pos.x > kFieldMaxX || pos.y < -12.f)) {
    rc::Scene::Destroy(&gameObject());  // a bone that missed has left the field
    return;
  }
  if (rb) {
    rc::Vector2 vel = rb->velocity();
    transform().localRotation = std::atan2(vel.y, vel.x) * rc::mathf::Rad2Deg;
  }
}

void Projectile::OnTriggerEnter2D(rc::Collider2D& other) {
  rc::GameObject* target = m_target.Get();
  if (!target || &other.gameObject() != target) return;
  auto* health = target->GetComponent<Health>();
  // A target that is already dead does not stop the projectile, which flies on.
  if (!health || health->healthPoints <= 0.f) return;
  ProjectileShooter* s = Shooter();
  health->TakeDamage(damage + float(bonusDamage), s ? s->CreditedUnit() : nullptr);
  if (health->healthPoints <= 0.f && s) s->DropShooterTarget();
  rc::Scene::Destroy(&gameObject());
}
