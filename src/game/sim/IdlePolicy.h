#pragma once
// Does nothing at all: the baseline that must lose every level.
#include "game/sim/PlayerPolicy.h"

class IdlePolicy : public PlayerPolicy {
 public:
  void Act(const BattleView&) override {}
};
