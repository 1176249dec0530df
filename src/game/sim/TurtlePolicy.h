#pragma once
// Digs in: plenty of miners, archers behind a thin front of spears or swords, always in
// defence; retreats behind the towers when the enemy at the defence line is the stronger and
// comes out again once the pressure is off. It attacks only with a full army well ahead.
#include "game/sim/PlayerPolicy.h"

class TurtlePolicy : public PlayerPolicy {
 public:
  int targetMiners = 5;
  int archersPerMelee = 2;
  int attackAtSlots = 44;     ///< troop slots in use to consider an attack
  float retreatAt = 1.2f;     ///< enemy strength at the line over ours that sends us back
  float returnAt = 0.6f;      ///< below this ratio the army comes out again
  float holdSeconds = 8.f;    ///< least time between two orders
  float thinkEvery = 0.25f;  ///< seconds between two looks at the field
  void Act(const BattleView& view) override;

 private:
  float nextThink_ = 0.f;
  float lastOrder_ = -1e9f;
};
