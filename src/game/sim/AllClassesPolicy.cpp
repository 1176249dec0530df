/*
 * Makes one purchase decision and one stance decision per look at the field. Miners come first,
 * then fighters in a fixed rotation whose position is kept between looks.
 */
#include "game/sim/AllClassesPolicy.h"

#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"

namespace {
constexpr int kRotation[] = {GameConstant::TROOP_SWORD, GameConstant::TROOP_SPEAR, GameConstant::TROOP_ARCHER,
                             GameConstant::TROOP_WIZARD, GameConstant::TROOP_GIANT};
constexpr size_t kRotationSize = sizeof(kRotation) / sizeof(kRotation[0]);
}  // namespace

void AllClassesPolicy::Act(const BattleView& view) {
  if (!Ready(view, nextThink_, thinkEvery)) return;
  PlayerController& p = view.player;
  // Queued miners count, so 3 alive and 1 in training already meet a target of 4.
  int miners = CountAlive(view, GameConstant::TROOP_MINER) + Queued(view, GameConstant::TROOP_MINER);
  if (miners < targetMiners && IsAvailable(view, GameConstant::TROOP_MINER)) {
    TryBuy(view, GameConstant::TROOP_MINER);
  } else if (p.troopTypeToSpawn.size() < 3) {
    // Classes this level does not offer drop out of the turn.
    for (size_t tries = 0; tries < kRotationSize && !IsAvailable(view, kRotation[next_]); ++tries)
      next_ = (next_ + 1) % kRotationSize;
    // The turn passes only after a purchase, so a class that could not be bought is tried again
    // next time.
    if (TryBuy(view, kRotation[next_])) next_ = (next_ + 1) % kRotationSize;
  }
  int fighters = PlayerFighters(view);
  // Against a strength of 10 the army needs more than 12. The gap between attackAt and regroupAt
  // keeps small losses from flipping the order back and forth.
  if (p.armyStatus != ArmyStatus::Attack && fighters >= attackAt &&
      PlayerStrength(view) > 1.2f * EnemyStrength(view))
    Press(view, kAttack);
  else if (p.armyStatus == ArmyStatus::Attack && fighters < regroupAt)
    Press(view, kDefence);
}
