#pragma once
// What a player has bought between battles: the class tier (1..4) of each upgrade page's class
// and the upgrade level of each of its stat rows. Read from a profile file or built by
// ExpectedProfile, and written into the save store before a simulated battle.
#include <map>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"
#include "game/core/Stat.h"

class UpgradeRows;

class PlayerProfile {
 public:
  /// Tier per class; a class not listed is at tier 1.
  std::map<CharacterClass, int> tiers;
  /// Upgrade level per (class, stat) row; a row not listed is at level 0.
  std::map<std::pair<CharacterClass, Stat>, int> upgradeLevels;

  int TierOf(CharacterClass c) const;
  int UpgradeLevelOf(CharacterClass c, Stat s) const;

  /// Writes every page class's tier and every row's upgrade level and impact amount into the
  /// save store (PlayerPrefController), as the upgrade screen leaves them, so SetupStats reads
  /// them. Call before the battle scene loads; a fresh profile writes tier 1 and level 0 rows.
  void Apply(const UpgradeRows& rows) const;

  /// {"tiers": {"Sword": 2}, "upgrades": {"Sword": {"Damage": 3}}}; both members optional, classes
  /// and stats by name. Throws rc::AssetError naming `r`'s file and the field on an unknown
  /// class or stat, a class without an upgrade page, a stat that is not a row of that page,
  /// a tier outside 1..4 or a negative or fractional level.
  static PlayerProfile FromJson(const rc::JsonReader& r, const UpgradeRows& rows);
  /// Reads a profile file (any path). Throws rc::AssetError when it cannot be read or is wrong.
  static PlayerProfile LoadFile(const std::string& path, const UpgradeRows& rows);
  /// The same shape FromJson reads, listing only tiers above 1 and levels above 0.
  rc::Json ToJson() const;
};
