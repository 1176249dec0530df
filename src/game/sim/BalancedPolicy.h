#pragma once
// Plays as a sensible player would: enough miners for a steady income, a mixed army bought to
// fixed shares of its worth, defence until the army is clearly the stronger, then an attack;
// retreats behind the towers when an attack is being lost or the defence line is overrun.
#include "game/sim/PlayerPolicy.h"

class BalancedPolicy : public PlayerPolicy {
 public:
  int targetMiners = 5;
  int attackAtFighters = 6;
  float attackRatio = 1.35f;   ///< our strength over the enemy's to attack
  float retreatRatio = 0.7f;   ///< an attack below this ratio turns into a retreat
  float overrunRatio = 1.6f;   ///< enemy strength at the line over ours that sends us back
  float holdSeconds = 4.f;     ///< least time between two orders
  float thinkEvery = 0.25f;  ///< seconds between two looks at the field
  void Act(const BattleView& view) override;

 private:
  float nextThink_ = 0.f;
  void Train(const BattleView& view, bool underPressure);
  void Command(const BattleView& view);
  /// The fighter whose share of the army's worth lags its target most; -1 when none is offered.
  int MostWanted(const BattleView& view) const;
  float lastOrder_ = -1e9f;
};
