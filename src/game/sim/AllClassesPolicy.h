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
  float thinkEvery = 0.25f;  ///< seconds between two looks at the field
  void Act(const BattleView& view) override;

 private:
  float nextThink_ = 0.f;
  size_t next_ = 0;  // position in the rotation
};
