/*
 * Plays one of two stabs at random. Setting Attacking makes further calls return early until the
 * state changes, so a running stab is not restarted.
 */
#include "game/units/Spear.h"

#include "engine/core/Random.h"
#include "game/units/CharacterController2D.h"

void Spear::Attack() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
  static const char* const fightAnims[] = {"stab", "low_stab"};
  unit->SetAnimation(0, fightAnims[rc::Random::Range(0, 2)], false);
  unit->SetAnimationSpeed(unit->attackSpeed);
  unit->bodyState = BodyState::Attacking;
}
