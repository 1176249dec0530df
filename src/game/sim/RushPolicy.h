#pragma once
// All in: two miners for a trickle of gold, then the cheapest fighter again and again, sent to
// attack from the third one on and never called back.
#include "game/sim/PlayerPolicy.h"

class RushPolicy : public PlayerPolicy {
 public:
  int targetMiners = 2;
  int attackAt = 3;
  void Act(const BattleView& view) override;
};
