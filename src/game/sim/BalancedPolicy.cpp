#include "game/sim/BalancedPolicy.h"

#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"

namespace {
// Target shares of the army's worth by troop index (0 Sword, 1 Wizard, 2 Spear, 3 Miner,
// 4 Archer, 5 Giant); classes not on offer leave their share to the others.
constexpr float kShare[GameConstant::NUMBER_OF_TROOP_TYPES] = {0.35f, 0.10f, 0.20f, 0.f, 0.25f, 0.10f};
}  // namespace

void BalancedPolicy::Act(const BattleView& view) {
  if (!Ready(view, nextThink_, thinkEvery)) return;
  const float line = DefenceLineX(view) + 2.f;
  bool underPressure = EnemyStrength(view, line) > PlayerStrength(view, line + 4.f);
  Train(view, underPressure);
  Command(view);
}

int BalancedPolicy::MostWanted(const BattleView& view) const {
  PlayerController& p = view.player;
  float worth[GameConstant::NUMBER_OF_TROOP_TYPES] = {};
  float total = 0.f, shares = 0.f;
  for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t) {
    if (kShare[t] <= 0.f || !IsAvailable(view, t)) continue;
    worth[t] = float(CountAlive(view, t) + Queued(view, t)) * p.GetCost(t);
    total += worth[t];
    shares += kShare[t];
  }
  int best = -1;
  float bestGap = -1e30f;
  for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t) {
    if (kShare[t] <= 0.f || !IsAvailable(view, t)) continue;
    // What the army would be worth after this purchase decides the gap, so a first giant is
    // not wanted before the army could carry it.
    float after = total + p.GetCost(t);
    float gap = kShare[t] / shares * after - worth[t] - p.GetCost(t) * 0.25f;
    if (gap > bestGap) { best = t; bestGap = gap; }
  }
  return best;
}

void BalancedPolicy::Train(const BattleView& view, bool underPressure) {
  PlayerController& p = view.player;
  if (p.troopTypeToSpawn.size() >= 2) return;
  const int miner = GameConstant::TROOP_MINER;
  int miners = CountAlive(view, miner) + Queued(view, miner);
  // Income first, unless the enemy is at the gate.
  if (miners < targetMiners && IsAvailable(view, miner) && (!underPressure || miners < 2)) {
    TryBuy(view, miner);
    return;
  }
  int wanted = MostWanted(view);
  if (wanted < 0 || TryBuy(view, wanted) || !underPressure) return;
  // Under attack, whatever can be afforded now beats a better unit later.
  int cheapest = -1;
  for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t)
    if (t != miner && CanBuy(view, t) && (cheapest < 0 || p.GetCost(t) < p.GetCost(cheapest))) cheapest = t;
  if (cheapest >= 0) TryBuy(view, cheapest);
}

void BalancedPolicy::Command(const BattleView& view) {
  PlayerController& p = view.player;
  if (view.seconds - lastOrder_ < holdSeconds) return;
  const float line = DefenceLineX(view) + 2.f;
  float own = PlayerStrength(view);
  float enemy = EnemyStrength(view);
  float pressure = EnemyStrength(view, line);
  int fighters = PlayerFighters(view);
  int order = -1;
  switch (p.armyStatus) {
    case ArmyStatus::Defence:
      if (pressure > 0.f && pressure > overrunRatio * own) order = kBack;
      else if (fighters >= attackAtFighters && (own >= attackRatio * enemy ||
                                                (p.GetNumberOfTroop() >= GameConstant::MAX_TROOP - 5 && own >= enemy)))
        order = kAttack;
      break;
    case ArmyStatus::Attack:
      if (own < retreatRatio * enemy) order = kBack;
      else if (fighters < 2) order = kDefence;
      break;
    case ArmyStatus::Back:
      if (pressure <= own) order = kDefence;
      break;
  }
  if (order >= 0 && Press(view, order)) lastOrder_ = view.seconds;
}
