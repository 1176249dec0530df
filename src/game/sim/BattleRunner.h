#pragma once
// Plays one normal battle headless at 1/60 s a frame with a scripted player and reports the
// outcome. The model must already be booted (never on the player's save: every battle starts
// from a fresh memory store, so battles played one after another in a process repeat exactly).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "game/sim/PlayerProfile.h"

class UpgradeRows;

class BattleRunner {
 public:
  struct Options {
    int level = 0;
    uint64_t seed = 1;
    std::string policy = "idle";
    double maxSeconds = 900.0;
    /// Written into the store before the battle when set; `upgradeRows` must then be set too
    /// (it supplies the impact amounts) and outlive the call.
    std::optional<PlayerProfile> profile;
    const UpgradeRows* upgradeRows = nullptr;
  };
  /// The outcome as the simulator prints it: {"level", "seed", "policy", "winner" ("player",
  /// "enemy" or "none" when time ran out), "seconds", "keysDropped", "player": {...},
  /// "enemy": {...}} and "profile" when one was applied. Clears the scene before and after.
  static rc::Json Run(const Options& options);
};
