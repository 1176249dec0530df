/*
 * Each call fills the miner quota first, or else keeps a queue of at most two with the cheapest
 * fighter, and then, whatever was bought, orders the attack once enough fighters are out.
 */
#include "game/sim/RushPolicy.h"

#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"

void RushPolicy::Act(const BattleView& view) {
  PlayerController& p = view.player;
  // Queued miners count as well, so one still in training is not bought a second time.
  int miners = CountAlive(view, GameConstant::TROOP_MINER) + Queued(view, GameConstant::TROOP_MINER);
  if (miners < targetMiners && IsAvailable(view, GameConstant::TROOP_MINER)) {
    TryBuy(view, GameConstant::TROOP_MINER);
  } else if (p.troopTypeToSpawn.size() < 2) {
    // The cheapest fighter on offer.
    int cheapest = -1;
    for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t) {
      if (t == GameConstant::TROOP_MINER || !IsAvailable(view, t)) continue;
      if (cheapest < 0 || p.GetCost(t) < p.GetCost(cheapest)) cheapest = t;
    }
    if (cheapest >= 0) TryBuy(view, cheapest);
  }
  if (p.armyStatus != ArmyStatus::Attack && PlayerFighters(view) >= attackAt) Press(view, kAttack);
}
