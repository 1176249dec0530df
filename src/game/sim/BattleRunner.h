#pragma once
// Plays one normal battle headless at 1/60 s a frame with a scripted player and reports the
// outcome. The model must already be booted on a memory store (never the player's save).
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"

class BattleRunner {
 public:
  struct Options {
    int level = 0;
    uint64_t seed = 1;
    std::string policy = "idle";
    double maxSeconds = 900.0;
  };
  /// The outcome as the simulator prints it:
  /// {"level", "seed", "policy", "winner", "seconds", "keysDropped", "player": {...}, "enemy": {...}}.
  static rc::Json Run(const Options& options);
};
