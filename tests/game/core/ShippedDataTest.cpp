// What the shipped tables promise the game beyond loading: the campaign's length, the tutorial's
// locks, unlocks that agree with the purchase row, rising difficulty and rewards, findable test
// levels, and quests of every type.
#include <gtest/gtest.h>

#include <set>

#include "../TempAssets.h"
#include "engine/core/Log.h"
#include "game/core/FakePlayerConfig.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/core/LevelConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/StatManager.h"
#include "game/core/TroopUnlockManager.h"

namespace {

// Each test gets its own copy of the shipped tables. Spawn scripts are a second step after
// LevelConfig::Load, and Strength needs them because it walks the enemy lists they fill.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    levels = LevelConfig::Load();
    levels.LoadSpawnScripts();
    stats = StatManager::Load();
  }
  // The enemy's fighting strength in a level: what its list is worth, scaled by its ratios.
  double Strength(int level) const {
    const EnemySpawnerConfig& s = *levels.GetSpawnerConfig(level);
    double total = 0;
    for (const EnemyToSpawn& e : s.enemyToSpawns) {
      // Miners add nothing, so a level cannot count as harder just by sending more of them.
      if (e.characterClass == CharacterClass::Miner) continue;
      // A class without a ratio entry counts at full strength. The loop below does not stop at a
      // match, so with repeated entries the last one counts.
      double ratio = 1;
      for (const EnemyCharacterLevelConfig& c : s.enemyCharacterLevelConfigs)
        if (c.characterClass == e.characterClass) ratio = c.statRatio;
      total += stats.GetStat(e.characterClass, Stat::Cost) * ratio;
    }
    return total;
  }
  // Declared before the tables because members are built in order and destroyed in reverse, so the
  // asset set is in place before SetUp loads and outlives what was loaded from it.
  TempAssets assets{TempAssets::Shipped()};
  LevelConfig levels;
  StatManager stats;
};

TEST_F(ShippedData, CampaignAndZombieModeAreLongEnough) {
  // These are lower bounds, so the tables can grow without a change here.
  EXPECT_GE(levels.NumberOfConfig(), 40);
  EXPECT_GE(levels.NumberOfZombieConfig(), 20);
  EXPECT_GE(FakePlayerConfig::Load().leaderboard.size(), 20u);
}

TEST_F(ShippedData, TutorialLevelsLockAllButSwordAndMiner) {
  for (int level : {0, 1}) {
    // Sorts a copy because vector comparison depends on order. The expected list must therefore
    // stand in ascending order of its constants.
    std::vector<int> locked = levels.GetDeactivateIndexs(level);
    std::sort(locked.begin(), locked.end());
    EXPECT_EQ(locked, (std::vector<int>{GameConstant::TROOP_WIZARD, GameConstant::TROOP_SPEAR,
                                        GameConstant::TROOP_ARCHER, GameConstant::TROOP_GIANT}))
        << "level " << level;
  }
}

TEST_F(ShippedData, PurchaseLocksFollowTheUnlockLevels) {
  const TroopUnlockManager unlocks = TroopUnlockManager::Load();
  // Starts at 2 because levels 0 and 1 carry the tutorial's own locks, checked above.
  for (int level = 2; level < levels.NumberOfConfig(); ++level) {
    const std::vector<int>& locked = levels.GetDeactivateIndexs(level);
    for (int troop = 0; troop < GameConstant::NUMBER_OF_TROOP_TYPES; ++troop) {
      const bool isLocked = std::find(locked.begin(), locked.end(), troop) != locked.end();
      const CharacterClass c = GameConstant::TroopIndexToClass(troop);
      // Holds in both directions: a troop with unlock level 5 must be locked in level 4 and free
      // from level 5 on.
      EXPECT_EQ(isLocked, unlocks.GetCondidtion(c) > level) << "level " << level << " " << ToString(c);
    }
  }
}

TEST_F(ShippedData, DifficultyAndRewardsRiseLevelByLevel) {
  for (int level = 1; level < levels.NumberOfConfig(); ++level) {
    EXPECT_GT(Strength(level), Strength(level - 1)) << "level " << level;
    EXPECT_GT(levels.GetGoldReward(level), levels.GetGoldReward(level - 1)) << "level " << level;
    // The bonus may stay equal between neighbours, unlike strength and gold, since the first three
    // levels all have 0.
    EXPECT_GE(levels.GetEnemyBonusCoin(level), levels.GetEnemyBonusCoin(level - 1)) << "level " << level;
  }
  // The first three levels are softer than the player's own troops and give the enemy no extra gold.
  for (int level = 0; level <= 2; ++level) {
    EXPECT_EQ(levels.GetEnemyBonusCoin(level), 0.f);
    for (const EnemyCharacterLevelConfig& c : levels.GetSpawnerConfig(level)->enemyCharacterLevelConfigs)
      EXPECT_LT(c.statRatio, 1.f) << "level " << level;
  }
}

TEST_F(ShippedData, EveryTestLevelIsFoundByItsSuffix) {
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(levels.testingLevels.empty());
  for (const LevelConfig::Config& t : levels.testingLevels) {
    // Cuts the prefix from a name such as "Level 7b", leaving "7b"; stoi then stops at the letter
    // and gives 7.
    const std::string suffix = t.enemySpawnerConfig->name.substr(std::string("Level ").size());
    const int level = std::stoi(suffix);  // "7b" stands in for level 7
    LevelConfig::TestLevels substitution = {{std::to_string(level), suffix}};
    levels.SetTestLevels(&substitution);
    EXPECT_EQ(levels.GetSpawnerConfig(level)->name, t.enemySpawnerConfig->name);
    EXPECT_EQ(levels.GetGoldReward(level), t.goldReward);
    // Switched off before the next pass, so that one substitution does not reach the following
    // test level, and before the local map goes out of scope.
    levels.SetTestLevels(nullptr);
  }
}

TEST_F(ShippedData, EveryThemeAndEveryQuestTypeIsUsed) {
  const MapConfigManager maps = MapConfigManager::Load();
  std::set<MapType> themes;
  for (int level = 0; level < levels.NumberOfConfig(); ++level) themes.insert(maps.GetMapByLevel(level).type);
  // The set drops repeats, so its size reaches the theme count only when each theme appears in at
  // least one level.
  EXPECT_EQ(themes.size(), static_cast<size_t>(kMapTypeCount));

  rc::Json quests = rc::Assets::LoadJson(GameConstant::DAILY_QUEST_ASSET);
  std::set<std::string> types;
  // Rows with ids 11 to 13 are left out, so their type is not held to the list below.
  for (const rc::Json& q : quests["quests"])
    if (q["id"].get<int>() < 11 || q["id"].get<int>() > 13) types.insert(q["type"].get<std::string>());
  // The comparison is exact, so an unknown type fails as well as an absent one. These eight are
  // the types that have a progress counter; another text would stay at 0.
  EXPECT_EQ(types, (std::set<std::string>{"login", "earn_gold", "level", "kill_sword", "kill_spear", "online",
                                          "watch_ads", "use_item"}));
}

}  // namespace
