#pragma once
// Presses buttons at random, twice a second: buys, refunds and orders, each only when a player
// could press it. It draws from its own generator, seeded with the battle's seed, so the game's
// random stream is the same as under any other policy up to its first purchase.
#include <cstdint>

#include "game/sim/PlayerPolicy.h"

class RandomPolicy : public PlayerPolicy {
 public:
  explicit RandomPolicy(uint64_t seed) : state_(seed) {}
  float interval = 0.5f;  ///< seconds of battle time between two presses
  void Act(const BattleView& view) override;

 private:
  uint64_t Next();  // splitmix64: the same numbers on every platform
  uint64_t state_;
  float nextAt_ = 0.f;
};
