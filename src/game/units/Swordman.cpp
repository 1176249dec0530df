/*
 * Plays a stab or a jump attack at random, 0.2 faster than attackSpeed, so 1.0 runs at 1.2. A
 * falling or already attacking unit ignores the call.
 */
#include "game/units/Swordman.h"

#include "engine/core/Random.h"
#include "game/units/CharacterController2D.h"

void Swordman::Attack() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
  static const char* const fightAnims[] = {"stab", "jump_attack"};
  unit->SetAnimation(0, fightAnims[rc::Random::Range(0, 2)], false);
  unit->SetAnimationSpeed(unit->attackSpeed + 0.2f);
  unit->bodyState = BodyState::Attacking;
}
