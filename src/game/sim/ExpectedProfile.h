#pragma once
// The profile a player would have by the time they play a campaign level: the upgrades bought
// with the gold and diamonds the campaign paid for the levels won before it. See
// docs/simulator.md for the model and the figures it rests on.
#include <cstdint>

#include "game/core/CharacterClass.h"
#include "game/sim/PlayerProfile.h"

class LevelConfig;
class TroopUnlockManager;
class UpgradeRows;

class ExpectedProfile {
 public:
  /// Diamonds a player collects per level won: daily quests and chests pay about 45 a day, and a
  /// player clears about three levels a day.
  static constexpr int kDiamondsPerWin = 15;
  /// Diamonds to raise a class from tier 1, 2 and 3 to the next tier.
  static constexpr int kTierPrices[3] = {210, 310, 610};
  /// Which purchase comes first when two cost the same: the fighters a player relies on first.
  static constexpr CharacterClass kPreference[] = {CharacterClass::Sword,  CharacterClass::Archer,
                                                   CharacterClass::Spear,  CharacterClass::Miner,
                                                   CharacterClass::Wizard, CharacterClass::Giant,
                                                   CharacterClass::Archer_Tower};

  struct Result {
    PlayerProfile profile;
    int64_t goldEarned = 0, goldLeft = 0;
    int64_t diamondsEarned = 0, diamondsLeft = 0;
  };

  /// Plays the campaign's shopping up to `level`: after each won level L (0 .. level - 1) the
  /// player receives L's gold reward and kDiamondsPerWin diamonds, then, on the upgrade screen
  /// before level L + 1, spends as far as they go on the classes unlocked by then:
  ///   diamonds: the next tier of the lowest-tier class (ties by kPreference), repeatedly;
  ///   gold: the cheapest row upgrade, upgradeBaseCost x (row level + 1), repeatedly (ties by
  ///   kPreference, then row order).
  /// Level 0 gives a fresh profile. `upgradeBaseCost` is the model's (1000 in the shipped game).
  static Result ForLevel(int level, const LevelConfig& levels, const TroopUnlockManager& unlocks,
                         const UpgradeRows& rows, int64_t upgradeBaseCost);
};
