#pragma once
// Trains every class the level offers in turn (sword, spear, archer, wizard, giant), after a
// few miners, waiting for the gold of the next one rather than skipping it; attacks once the
// army is clearly the stronger and falls back to defence when the attack has thinned out.
#include <cstddef>

#include "game/sim/PlayerPolicy.h"

class AllClassesPolicy : public PlayerPolicy {
 public:
  int targetMiners = 4;
  int attackAt = 8;   ///< fighters alive to start an attack
  int regroupAt = 3;  ///< fighters alive below which an attack turns back to defence
  void Act(const BattleView& view) override;

 private:
  size_t next_ = 0;  // position in the rotation
};
