#include "game/sim/RandomPolicy.h"

#include "game/core/GameConstant.h"

uint64_t RandomPolicy::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void RandomPolicy::Act(const BattleView& view) {
  if (view.seconds < nextAt_) return;
  nextAt_ = view.seconds + interval;
  // Buying is the most common press; refunds and orders are rarer, and some turns do nothing.
  uint64_t roll = Next() % 16;
  int troop = int(Next() % uint64_t(GameConstant::NUMBER_OF_TROOP_TYPES));
  if (roll < 9) TryBuy(view, troop);
  else if (roll < 10) TryRefund(view, troop);
  else if (roll < 13) Press(view, int(Next() % 3));
}
