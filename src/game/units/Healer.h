#pragma once
// The healer's class part: every few seconds it raises its staff and heals every other soldier
// of the player's army by a fifth of their hit points. It never deals damage.
#include "game/units/ClassPart.h"

class Healer : public ClassPart {
  RC_COMPONENT(Healer)

 public:
  float healDuration = 6.f;
  float healTimer = 0.f;

  void Update() override;
  void Attack() override {}
  /// The event of its "attack": every other soldier of the player's army gains a fifth.
  void OnAttackEvent() override;
  void Heal();
};
