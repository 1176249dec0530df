/*
 * Each think step first buys, filling the miner quota and then keeping archers and melee in
 * proportion, and then, if the hold time is over, compares army strengths and presses at most one
 * order.
 */
#include "game/sim/TurtlePolicy.h"

#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"

void TurtlePolicy::Act(const BattleView& view) {
  if (!Ready(view, nextThink_, thinkEvery)) return;
  PlayerController& p = view.player;
  const int archer = GameConstant::TROOP_ARCHER;
  const int melee = IsAvailable(view, GameConstant::TROOP_SPEAR) ? GameConstant::TROOP_SPEAR : GameConstant::TROOP_SWORD;
  int miners = CountAlive(view, GameConstant::TROOP_MINER) + Queued(view, GameConstant::TROOP_MINER);
  if (miners < targetMiners && IsAvailable(view, GameConstant::TROOP_MINER)) {
    TryBuy(view, GameConstant::TROOP_MINER);
  } else if (p.troopTypeToSpawn.size() < 2) {
    int archers = CountAlive(view, archer) + Queued(view, archer);
    int front = CountAlive(view, melee) + Queued(view, melee);
    // The + 1 lets archers come before any front: at 2 per melee, two archers are wanted first,
    // then one melee raises the limit to 4.
    bool wantArcher = IsAvailable(view, archer) && archers < archersPerMelee * (front + 1);
    TryBuy(view, wantArcher ? archer : melee);
  }

  if (view.seconds - lastOrder_ < holdSeconds) return;
  const float line = DefenceLineX(view) + 2.f;
  float pressure = EnemyStrength(view, line);
  float own = PlayerStrength(view);
  int order = -1;
  // The two ratios lie apart so the army does not waver: with own strength 10 it retreats above a
  // pressure of 12 and returns only at 6 or less.
  if (p.armyStatus == ArmyStatus::Defence && pressure > 0.f && pressure > retreatAt * own) order = kBack;
  else if (p.armyStatus == ArmyStatus::Back && pressure <= returnAt * own) order = kDefence;
  else if (p.armyStatus != ArmyStatus::Attack && p.GetNumberOfTroop() >= attackAtSlots &&
           own > 1.5f * EnemyStrength(view))
    order = kAttack;
  else if (p.armyStatus == ArmyStatus::Attack && own < 0.8f * EnemyStrength(view))
    order = kDefence;
  // A press that fails does not start the hold time, so it can be tried at the next think step.
  if (order >= 0 && Press(view, order)) lastOrder_ = view.seconds;
}
