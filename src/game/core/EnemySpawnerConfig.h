#pragma once
// The enemy side's script for one level or zombie day ("Levels/Base/Level N",
// "Levels/Zombie/Level_Zombie_N"): when it may start, what it buys in which order, how strong.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/EnemyCharacterLevelConfig.h"
#include "game/core/EnemyToSpawn.h"

class EnemySpawnerConfig {
 public:
  /// Asset name, the last part of its path ("Level 7", "Level 7b"); test levels are found by it.
  std::string name;
  float prepareTime = 10.f;   ///< seconds from battle start before the first spawn
  float spawnDuration = 3.f;  ///< seconds between two zombies (zombie days only)
  /// Authoring shorthand: class numbers separated by single blanks; see InitTroop.
  std::string troopIndexs;
  std::vector<EnemyCharacterLevelConfig> enemyCharacterLevelConfigs;
  /// The spawn list, in spawn order. Battles read only this list.
  std::vector<EnemyToSpawn> enemyToSpawns;

  /// The class settings, in script order.
  const std::vector<EnemyCharacterLevelConfig>& GetEnemyCharacterLevelConfigs() const {
    return enemyCharacterLevelConfigs;
  }
  /// Clears every entry's isSpawned flag, so the next battle of the level starts afresh.
  void ResetConfig();
  /// Rebuilds enemyToSpawns from troopIndexs ("4 4 7 0" gives Sword, Sword, Miner, Archer, all
  /// flags false). Blank text leaves the list alone. Pieces that are not a class number are
  /// skipped with a warning, so a typo loses one entry rather than the script.
  void InitTroop();

  /// Reads a script; `assetName` becomes its `name`.
  static EnemySpawnerConfig FromJson(const rc::JsonReader& r, const std::string& assetName);
  /// Loads config/<assetPath>.json ("Levels/Base/Level 3"); throws rc::AssetError on bad data.
  static std::shared_ptr<EnemySpawnerConfig> Load(const std::string& assetPath);
};
