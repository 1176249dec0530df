/*
 * Runs two actions through the unit's bodyState, an attack and a summoning, each of which starts
 * an animation and marks the unit as busy. Update gathers time and begins a summoning once the
 * wait is over and the unit has no target. SummonSoldier only starts the gesture; the soldier
 * itself is created by a separate call to SpawnSoldier.
 */
#include "game/units/Wizard.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/Army.h"
#include "game/core/GameConstant.h"
#include "game/units/CharacterController2D.h"

void Wizard::Start() {
  evoTimer = 0.f;
  soldierSpawned = 0;
  magicFxPlaying = false;
  // The cast drops the fraction: a summonLimit of 2.9 allows 2 soldiers. Without a controller
  // maxSoldier keeps its value.
  if (characterController) maxSoldier = int(characterController->summonLimit);
}

void Wizard::Update() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->IsDead() || unit->GetStatus() == ArmyStatus::Back || soldierSpawned >= maxSoldier) return;
  evoTimer += rc::Time::deltaTime();
  // The timer also runs while there is a target, so a wizard that loses its target after a long
  // fight can summon at once.
  if (!unit->GetTarget() && evoTimer >= evocationDuration) SummonSoldier();
}

void Wizard::SummonSoldier() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Working || soldierSpawned >= maxSoldier) return;
  magicFxPlaying = true;
  unit->FreezeX();
  unit->SetAnimation(0, "magic_evocation", false);
  evoTimer = 0.f;
  unit->bodyState = BodyState::Working;
}

void Wizard::SpawnSoldier() {
  CharacterController2D* unit = characterController;
  Army* army = unit ? unit->GetArmy() : nullptr;
  if (!army) return;
  soldierSpawned += 1;
  // The summoned soldier comes from the wizard's own army's Sword template: side, tags and
  // stats are that army's.
  rc::GameObject* tpl = army->TemplateAt(GameConstant::TROOP_SWORD);
  if (!tpl) return;
  // Scaling by localScale.x mirrors the point with the unit: at scale -1 an offset of 1 lies one
  // unit towards negative x.
  rc::Vector3 magic = transform().position() + rc::Vector3(magicOffset.x * transform().localScale.x, magicOffset.y, 0.f);
  rc::GameObject* obj = rc::Scene::Instantiate(tpl, {magic.x, magic.y - 0.5f, magic.z}, &army->gameObject());
  auto* clone = obj ? obj->GetComponent<CharacterController2D>() : nullptr;
  if (!clone) return;
  clone->isClone = true;
  clone->countedSlots = 0;
  army->SpawnedTroops().emplace_back(clone);
  army->OnUnitCreated(*clone);
}

void Wizard::Attack() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Attacking) return;
  unit->SetAnimation(0, "magic_attack", false);
  unit->SetAnimationSpeed(unit->attackSpeed);
  unit->bodyState = BodyState::Attacking;
}

void Wizard::Explode(rc::GameObject* target) {
  rc::GameObject* tpl = explosionTemplate.Get();
  if (!target || !tpl) return;
  rc::GameObject* blast = rc::Scene::Instantiate(tpl, target->transform.position(), &gameObject());
  rc::Scene::Destroy(blast, 1.f);
}
