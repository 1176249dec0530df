#pragma once
// The spearman's class part (also a Spear King's): a stab or a low stab at the unit's attack speed.
#include "game/units/ClassPart.h"

class Spear : public ClassPart {
  RC_COMPONENT(Spear)

 public:
  void Attack() override;
};
