/*
 * Starts a random smash on Attack, and later, when the stomp hook fires, places a short-lived
 * blast that deals the damage.
 */
#include "game/units/Giant.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/units/CharacterController2D.h"

void Giant::Attack() {
  CharacterController2D* unit = characterController;
  // A swing in progress is not restarted.
  if (!unit || unit->bodyState == BodyState::Attacking) return;
  unit->SetAnimation(0, rc::Random::Range(0, 2) == 0 ? "attack_2" : "attack_3", false);
  unit->SetAnimationSpeed(unit->attackSpeed);
  unit->bodyState = BodyState::Attacking;
}

void Giant::Explode() {
  rc::GameObject* tpl = explosionTemplate.Get();
  if (!tpl || !characterController) return;
  rc::Vector3 at = transform().position();
  if (auto* rig = characterController->GetSkeleton()) {
    rc::Vector2 p = rig->GetAnchorWorldPosition("boneEff");
    at = {p.x, p.y, 0.f};
  }
  // Parenting to this object matters: Explosion looks up its parent for the damage amount and the
  // side to spare.
  rc::GameObject* blast = rc::Scene::Instantiate(tpl, at, &gameObject());
  rc::Scene::Destroy(blast, explosionLifetime);
}
