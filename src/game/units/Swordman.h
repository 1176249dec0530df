#pragma once
// The swordsman's class part: a stab or a jump attack, at the unit's attack speed plus 0.2.
#include "game/units/ClassPart.h"

class Swordman : public ClassPart {
  RC_COMPONENT(Swordman)

 public:
  void Attack() override;
};
