// The level table's per-level lookups: test substitution, wrapping of unknown level numbers,
// zombie days, and the spawn list helpers of a script.
#include <gtest/gtest.h>

#include "game/core/LevelConfig.h"

namespace {

// Both flags of every entry start as false, so a flag found true in a test was set after this
// point.
std::shared_ptr<EnemySpawnerConfig> Script(const std::string& name, std::vector<CharacterClass> classes) {
  auto s = std::make_shared<EnemySpawnerConfig>();
  s->name = name;
  for (CharacterClass c : classes) s->enemyToSpawns.push_back({c, false, false});
  return s;
}

LevelConfig::Config Entry(std::shared_ptr<EnemySpawnerConfig> script, int bonus, std::vector<int> locks, int reward) {
  LevelConfig::Config c;
  c.enemySpawnerConfig = std::move(script);
  c.enemyBonusCoin = bonus;
  c.buttonToDeactivateIndex = std::move(locks);
  c.goldReward = reward;
  return c;
}

// Ten levels whose values tell them apart, one zombie day, and two test entries for level 7.
class LevelConfigTest : public ::testing::Test {
 protected:
  // Level 7, which most tests use, gets bonus 70, locked button 7 % 6 = 1 and reward 107. The
  // table receives the address of testLevels, so whatever a test puts into the map later is seen
  // by the lookups.
  void SetUp() override {
    for (int i = 0; i < 10; ++i)
      table.configs.push_back(Entry(Script("Level " + std::to_string(i), {CharacterClass::Sword}), 10 * i, {i % 6}, 100 + i));
    table.zombieLevels.push_back(Entry(Script("Level_Zombie_0", {CharacterClass::Zombie_Normal}), 0, {}, 0));
    table.testingLevels.push_back(Entry(Script("Level 7a", {CharacterClass::Archer}), 1, {}, 1));
    table.testingLevels.push_back(Entry(Script("Level 7b", {CharacterClass::Giant}), 777, {1, 5}, 7000));
    table.SetTestLevels(&testLevels);
  }
  LevelConfig table;
  LevelConfig::TestLevels testLevels;
};

// The key is the level number as text and the value is a script name without its "Level " word, so
// "7b" picks the second test entry. Each getter has to follow the substitution, or a battle would
// mix the script of one entry with the reward of another.
TEST_F(LevelConfigTest, SubstitutedLevelReadsEveryValueFromItsTestEntry) {
  testLevels["7"] = "7b";
  EXPECT_EQ(table.GetSpawnerConfig(7)->name, "Level 7b");
  EXPECT_EQ(table.GetDeactivateIndexs(7), (std::vector<int>{1, 5}));
  EXPECT_EQ(table.GetGoldReward(7), 7000);
  EXPECT_EQ(table.GetEnemyBonusCoin(7), 777.f);
  EXPECT_EQ(table.GetTestingLevel(7).goldReward, 7000);
  // Other levels are unaffected.
  EXPECT_EQ(table.GetSpawnerConfig(8)->name, "Level 8");
  EXPECT_EQ(table.GetGoldReward(8), 108);
}

// "7x" names no test entry, and "Level 7b" fails because the word is removed from the script's
// name but not from the value. A miss falls back to the table's own entry, here reward 107.
TEST_F(LevelConfigTest, UnmatchedOrAbsentSubstitutionPlaysTheNormalEntry) {
  for (const char* value : {"7x", "Level 7b", ""}) {
    testLevels["7"] = value;
    EXPECT_EQ(table.GetSpawnerConfig(7)->name, "Level 7") << value;
    EXPECT_EQ(table.GetGoldReward(7), 107) << value;
  }
  testLevels.clear();
  EXPECT_EQ(table.GetTestingLevel(7).goldReward, 107);
  // A table without any substitution map must still answer lookups.
  table.SetTestLevels(nullptr);
  EXPECT_EQ(table.GetSpawnerConfig(7)->name, "Level 7");
}

// The reward is read once before the map is filled, so a result remembered from that first read
// would show up as 107 in the second check.
TEST_F(LevelConfigTest, SubstitutionsArrivingLaterApplyAtOnce) {
  EXPECT_EQ(table.GetGoldReward(7), 107);
  testLevels["7"] = "7b";  // the remote values come in after the table was loaded
  EXPECT_EQ(table.GetGoldReward(7), 7000);
}

// Both words must go for the name to become "7b". Removing just the first leaves "Level 7b", which
// matches nothing and would give 107.
TEST_F(LevelConfigTest, TheLevelWordIsRemovedWhereverItOccurs) {
  table.testingLevels[1].enemySpawnerConfig->name = "Level Level 7b";
  testLevels["7"] = "7b";
  EXPECT_EQ(table.GetGoldReward(7), 7000);
}

// With ten entries, 10 is the first number past the end. It reads entry 0, and so does -1, which a
// plain remainder would not map there.
TEST_F(LevelConfigTest, LevelNumbersOutsideTheTableReadAsLevelZero) {
  for (int level : {-1, 10, 1000}) {
    EXPECT_EQ(table.GetSpawnerConfig(level)->name, "Level 0") << level;
    EXPECT_EQ(table.GetGoldReward(level), 100) << level;
  }
  EXPECT_EQ(table.GetZombieSpawnerConfig(5)->name, "Level_Zombie_0");
  LevelConfig empty;
  // Even a table with no entries hands out a script object, so callers can read its spawn list
  // without a null check.
  ASSERT_NE(empty.GetSpawnerConfig(0), nullptr);
  EXPECT_TRUE(empty.GetSpawnerConfig(3)->enemyToSpawns.empty());
  EXPECT_EQ(empty.GetGoldReward(0), 0);
  EXPECT_TRUE(empty.GetDeactivateIndexs(0).empty());
}

// Key "0" fits both a normal level and a zombie day; only the normal lookup may use it.
TEST_F(LevelConfigTest, ZombieDaysAreNeverSubstituted) {
  testLevels["0"] = "7b";
  EXPECT_EQ(table.GetZombieSpawnerConfig(0)->name, "Level_Zombie_0");
  EXPECT_EQ(table.GetSpawnerConfig(0)->name, "Level 7b");
}

// The pointer shares ownership of the script. Replacing the table drops the table's reference
// alone, so the running battle keeps its script together with the spawn flags it has set.
TEST_F(LevelConfigTest, ScriptGivenToABattleOutlivesAReloadOfTheTable) {
  std::shared_ptr<EnemySpawnerConfig> held = table.GetSpawnerConfig(3);
  held->enemyToSpawns[0].isSpawned = true;
  table = LevelConfig();  // the quest screen reloads the model mid-battle
  EXPECT_EQ(held->name, "Level 3");
  EXPECT_TRUE(held->enemyToSpawns[0].isSpawned);
}

// Index 10 is one past the last level, and accepting it would raise the count to 11. A null script
// is ignored because the lookups' callers dereference what they get.
TEST_F(LevelConfigTest, SetBaseLevelIgnoresBadIndexesAndNullScripts) {
  table.SetBaseLevel(2, Script("Level 2 new", {CharacterClass::Spear}));
  table.SetBaseLevel(10, Script("beyond", {}));
  table.SetBaseLevel(-1, Script("before", {}));
  table.SetBaseLevel(3, nullptr);
  table.SetZombieLevel(1, Script("beyond", {}));
  EXPECT_EQ(table.GetSpawnerConfig(2)->name, "Level 2 new");
  EXPECT_EQ(table.GetSpawnerConfig(3)->name, "Level 3");
  EXPECT_EQ(table.NumberOfConfig(), 10);
  EXPECT_EQ(table.NumberOfZombieConfig(), 1);
}

TEST(LevelAssets, PathsOfThePerLevelScripts) {
  EXPECT_EQ(LevelConfig::BaseLevelAsset(12), "Levels/Base/Level 12");
  EXPECT_EQ(LevelConfig::ZombieLevelAsset(3), "Levels/Zombie/Level_Zombie_3");
}

// The numbers are CharacterClass values: 4 is Sword, 7 is Miner, 0 is Archer. In "4 x 99 -1 4" one
// piece is no number and two lie outside the enumeration, which leaves two Swords. Repeated and
// trailing blanks add no entry.
TEST(EnemySpawnerConfig, InitTroopBuildsTheListFromClassNumbers) {
  struct Case {
    const char* text;
    std::vector<CharacterClass> expected;
  } cases[] = {
      {"4 4 7 0", {CharacterClass::Sword, CharacterClass::Sword, CharacterClass::Miner, CharacterClass::Archer}},
      {"2", {CharacterClass::Giant}},
      // Bad pieces cost one entry each, never the script.
      {"4 x 99 -1 4", {CharacterClass::Sword, CharacterClass::Sword}},
      {"4  6 ", {CharacterClass::Sword, CharacterClass::Spear}},
  };
  for (const Case& k : cases) {
    EnemySpawnerConfig s;
    // This entry, with both flags set, must be gone afterwards: InitTroop replaces the list
    // instead of appending to it.
    s.enemyToSpawns.push_back({CharacterClass::Wizard, true, true});
    s.troopIndexs = k.text;
    s.InitTroop();
    ASSERT_EQ(s.enemyToSpawns.size(), k.expected.size()) << k.text;
    for (size_t i = 0; i < k.expected.size(); ++i) {
      EXPECT_EQ(s.enemyToSpawns[i].characterClass, k.expected[i]) << k.text;
      EXPECT_FALSE(s.enemyToSpawns[i].isSpawned);
      EXPECT_FALSE(s.enemyToSpawns[i].willChangeStatus);
    }
  }
}

// A blank text means that the list was filled in directly, so InitTroop leaves it alone.
// ResetConfig then makes the script playable again by clearing isSpawned, while willChangeStatus
// belongs to the script and survives.
TEST(EnemySpawnerConfig, BlankShorthandKeepsTheListAndResetClearsSpawnFlags) {
  for (const char* blank : {"", "   "}) {
    EnemySpawnerConfig s;
    s.enemyToSpawns = {{CharacterClass::Sword, true, false}, {CharacterClass::Giant, true, true}};
    s.troopIndexs = blank;
    s.InitTroop();
    ASSERT_EQ(s.enemyToSpawns.size(), 2u);
    s.ResetConfig();
    EXPECT_FALSE(s.enemyToSpawns[0].isSpawned);
    EXPECT_FALSE(s.enemyToSpawns[1].isSpawned);
    EXPECT_TRUE(s.enemyToSpawns[1].willChangeStatus);  // the script itself is kept
  }
}

}  // namespace
