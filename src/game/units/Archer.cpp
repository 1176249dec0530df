/*
 * Attack only starts the first animation of a shot; the controller plays the following ones and
 * calls LaunchProjectile at the release, which puts an arrow at GetShotPoint and gives it its
 * target and shooter.
 */
#include "game/units/Archer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Projectile.h"

void Archer::Start() {
  // Scales the controller's value in place, so a second run would shrink the reach to 0.49 of the
  // template's.
  if (characterController) characterController->attackRange *= 0.7f;
}

void Archer::Attack() {
  CharacterController2D* unit = characterController;
  // A shot under way is not restarted, which would put off its arrow, and a fallen archer does not
  // shoot.
  if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
  unit->SetAnimation(0, "attack_1", false);
  unit->SetAnimationSpeed(unit->attackSpeed);
  unit->bodyState = BodyState::Attacking;
}

rc::Vector3 Archer::GetShotPoint() const {
  if (characterController)
    if (auto* rig = characterController->GetSkeleton(); rig && rig->skeletonData()) {
      rc::Vector2 p = rig->GetAnchorWorldPosition("shotPoint");
      return {p.x, p.y, 0.f};
    }
  rc::Vector3 pos = transform().position();
  return {pos.x, pos.y + 1.1f, 0.f};
}

void Archer::LaunchProjectile(rc::GameObject* target) {
  rc::GameObject* tpl = projectileTemplate.Get();
  if (!tpl || !target || !characterController) return;
  rc::GameObject* arrow = rc::Scene::Instantiate(tpl, GetShotPoint(), nullptr);
  // Facing left mirrors the angle: the flight code reads angles above 180 as "target on the left".
  arrow->transform.localRotation = transform().localScale.x < 0.f ? 360.f - shotAngle : shotAngle;
  if (auto* p = arrow->GetComponent<Projectile>()) {
    p->SetTarget(target);
    p->SetParent(characterController);
  }
}
