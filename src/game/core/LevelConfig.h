#pragma once
// The level table ("Level Config"): every campaign level and zombie day with its enemy script,
// enemy bonus gold, locked purchase buttons and gold reward, plus alternative test entries the
// remote configuration can swap in for a campaign level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/EnemySpawnerConfig.h"

class LevelConfig {
 public:
  static constexpr const char* ASSET = "Level Config";

  /// One level's entry.
  struct Config {
    /// Never null. For campaign levels and zombie days it is replaced at start-up by the
    /// script loaded from its own asset (SetBaseLevel / SetZombieLevel); test entries name
    /// theirs in the table. Shared so an army can keep the script it was given across a
    /// reload of the table.
    std::shared_ptr<EnemySpawnerConfig> enemySpawnerConfig = std::make_shared<EnemySpawnerConfig>();
    int enemyBonusCoin = 0;                    ///< battle gold the enemy starts with on top of 500
    std::vector<int> buttonToDeactivateIndex;  ///< purchase-row positions (troop indexes) locked
    int goldReward = 0;                        ///< gold paid for winning the level
  };
  /// Level number in decimal -> the suffix of a test entry's script name ("7" -> "7b").
  using TestLevels = std::map<std::string, std::string>;

  std::vector<Config> configs;        ///< campaign levels, by level number from 0
  std::vector<Config> zombieLevels;   ///< zombie days, from 0
  std::vector<Config> testingLevels;  ///< alternatives named by their script ("Level 7b")

  /// Substitutions to honour, owned by the caller (the model's remote values), read at every
  /// lookup so values that arrive later apply at once. nullptr (the default) means none. The
  /// map must outlive this table or be detached first.
  void SetTestLevels(const TestLevels* testLevels) { testLevels_ = testLevels; }

  /// Per-level values of campaign level `level`, from its test entry when the substitutions
  /// name one that exists, else from configs[level]. A level outside the table reads as
  /// level 0 (the campaign wraps there) with one warning; an empty table reads as defaults.
  std::shared_ptr<EnemySpawnerConfig> GetSpawnerConfig(int level) const;
  const std::vector<int>& GetDeactivateIndexs(int level) const;
  int GetGoldReward(int level) const;
  float GetEnemyBonusCoin(int level) const;
  /// The first test entry whose script name, with every "Level " removed, equals the value
  /// stored for `level`; configs[level] when there is no value or no such entry.
  const Config& GetTestingLevel(int level) const;

  /// The script of zombie day `level`, never substituted; out of range reads as day 0.
  std::shared_ptr<EnemySpawnerConfig> GetZombieSpawnerConfig(int level) const;

  int NumberOfConfig() const { return static_cast<int>(configs.size()); }
  int NumberOfZombieConfig() const { return static_cast<int>(zombieLevels.size()); }

  /// Installs a loaded script as the one of configs[index] / zombieLevels[index]. An index
  /// outside the table or a null script is ignored with a warning.
  void SetBaseLevel(int index, std::shared_ptr<EnemySpawnerConfig> spawnerConfig);
  void SetZombieLevel(int index, std::shared_ptr<EnemySpawnerConfig> spawnerConfig);

  /// Asset paths of the per-level scripts: "Levels/Base/Level 12", "Levels/Zombie/Level_Zombie_3".
  static std::string BaseLevelAsset(int index);
  static std::string ZombieLevelAsset(int index);
  /// Loads and installs the script of every campaign level and zombie day from its asset.
  /// Throws rc::AssetError (naming the script file) when one is missing or malformed.
  void LoadSpawnScripts();

  /// Reads the table. A test entry's "enemySpawnerConfig" is either an asset path
  /// ("Levels/Test/Level 7b", loaded here) or an inline script object with a "name".
  static LevelConfig FromJson(const rc::JsonReader& r);
  /// Loads config/<asset>.json (the table only; call LoadSpawnScripts for the scripts).
  static LevelConfig Load(const std::string& asset = ASSET);

 private:
  const Config& BaseEntry(int level) const;
  const Config& Entry(int level) const;  // with the test substitution
  const TestLevels* testLevels_ = nullptr;
};
