#pragma once
// Trains a few miners, then swordsmen, defends until its army clearly outnumbers the enemy's,
// then attacks; falls back to defence when the attack has thinned out.
#include "game/sim/PlayerPolicy.h"

class MinersSwordsPolicy : public PlayerPolicy {
 public:
  int targetMiners = 4;
  int attackAt = 10;   ///< swordsmen alive to start an attack
  int regroupAt = 4;   ///< swordsmen alive below which an attack turns back to defence
  void Act(const BattleView& view) override;
};
