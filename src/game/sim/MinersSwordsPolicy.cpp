/*
 * Fills up the miners, then trains swordsmen, buying at most one unit per call, and gives orders
 * by the number of living swordsmen. Queued miners count toward the target, so it is not overshot
 * while they train.
 */
#include "game/sim/MinersSwordsPolicy.h"

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"

void MinersSwordsPolicy::Act(const BattleView& view) {
  PlayerController& p = view.player;
  int miners = CountAlive(view, GameConstant::TROOP_MINER) + Queued(view, GameConstant::TROOP_MINER);
  if (miners < targetMiners && IsAvailable(view, GameConstant::TROOP_MINER)) {
    TryBuy(view, GameConstant::TROOP_MINER);
  } else if (p.troopTypeToSpawn.size() < 3) {
    TryBuy(view, GameConstant::TROOP_SWORD);
  }
  int swords = CountAlive(view, GameConstant::TROOP_SWORD);
  int enemyTroops = view.enemy ? view.enemy->numberOfTroops : 0;
  // The gap between attackAt and regroupAt stops the order from flipping: with 10 and 4, an attack
  // begun at 10 holds until only 3 are left.
  if (p.armyStatus != ArmyStatus::Attack && swords >= attackAt && swords > enemyTroops)
    Press(view, kAttack);
  else if (p.armyStatus == ArmyStatus::Attack && swords < regroupAt)
    Press(view, kDefence);
}
