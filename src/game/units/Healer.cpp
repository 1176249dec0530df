/*
 * The timer keeps growing while the unit is alive, so a cast that comes due during a fall starts
 * on the first later frame that allows it. Heal only starts the animation; OnAttackEvent does the
 * healing.
 */
#include "game/units/Healer.h"

#include "engine/core/Time.h"
#include "game/units/CharacterController2D.h"

void Healer::Update() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->IsDead()) return;
  healTimer += rc::Time::deltaTime();
  if (healTimer >= healDuration) Heal();
}

void Healer::OnAttackEvent() {
  if (characterController) characterController->Heal(20.f);
}

void Healer::Heal() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Working) return;
  unit->FreezeX();
  unit->SetAnimation(0, "attack", false);
  healTimer = 0.f;
  unit->bodyState = BodyState::Working;
}
