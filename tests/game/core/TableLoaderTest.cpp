// Loading the tables from files: the fixture and shipped sets load whole, and a broken field
// stops the load with an error that names the file and the field path.
#include <gtest/gtest.h>

#include <functional>

#include "../TempAssets.h"
#include "game/core/DefencePositionConfig.h"
#include "game/core/FakePlayerConfig.h"
#include "game/core/LevelConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/StatManager.h"
#include "game/core/TroopUnlockManager.h"

namespace {

// Runs each loader once and lets errors escape to the caller. Spawn scripts need the LevelConfig
// loaded just before, and the defence positions are loaded for both values of the flag because
// each value uses its own entry.
void LoadEverything() {
  StatManager::Load();
  LevelConfig levels = LevelConfig::Load();
  levels.LoadSpawnScripts();
  MapConfigManager::Load();
  TroopUnlockManager::Load();
  FakePlayerConfig::Load();
  DefencePositionConfig::Load(true);
  DefencePositionConfig::Load(false);
}

TEST(TableLoader, FixtureAndShippedSetsLoadWhole) {
  for (const auto& source : {TempAssets::Fixtures(), TempAssets::Shipped()}) {
    // The set lives for one pass, so the fixture files are gone before the shipped ones are put in
    // place.
    TempAssets assets(source);
    EXPECT_NO_THROW(LoadEverything()) << source;
  }
}

TEST(TableLoader, FixtureLevelsCarryTheirScriptsAndTestEntry) {
  TempAssets assets(TempAssets::Fixtures());
  LevelConfig levels = LevelConfig::Load();
  levels.LoadSpawnScripts();
  // Stops here on a wrong count, because the lines below dereference the config of level 2.
  ASSERT_EQ(levels.NumberOfConfig(), 3);
  EXPECT_EQ(levels.GetSpawnerConfig(2)->name, "Level 2");
  EXPECT_EQ(levels.GetSpawnerConfig(2)->enemyToSpawns.size(), 4u);
  EXPECT_EQ(levels.GetZombieSpawnerConfig(1)->spawnDuration, 3.f);
  // Level 1 is to be answered by the entry whose suffix is "1b".
  LevelConfig::TestLevels tests = {{"1", "1b"}};
  levels.SetTestLevels(&tests);
  EXPECT_EQ(levels.GetSpawnerConfig(1)->name, "Level 1b");
  // The reward has to come from the test entry as well, not just the spawn script; 999 is that
  // entry's value.
  EXPECT_EQ(levels.GetGoldReward(1), 999);
}

// One way to damage one file. The edit changes the parsed JSON, and the loader is then expected to
// refuse it with exactly this field path.
struct BrokenField {
  const char* asset;                        // file to break
  std::function<void(rc::Json&)> edit;      // how
  const char* field;                        // the field path the error must name
  std::function<void()> load;               // the loader that must refuse it
};

TEST(TableLoader, BrokenFieldErrorsNameFileAndField) {
  // Rows cover a wrong type, a number out of range, an unknown name and an absent member. Paths
  // count from zero, so stats[2] is the third row. Base and zombie scripts are read by
  // LoadSpawnScripts, hence the two calls in those rows, while the test level's script already
  // fails in LevelConfig::Load. When the second defence entry is erased, the path is just
  // "configs", as there is no element left to name.
  const BrokenField cases[] = {
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"][1]["stats"][2]["value"] = "lots"; },
       "statCharacterClasses[1].stats[2].value", [] { StatManager::Load(); }},
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"][0]["stats"][0]["stat"] = 8; },
       "statCharacterClasses[0].stats[0].stat", [] { StatManager::Load(); }},
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"][3]["characterClass"] = "Knight"; },
       "statCharacterClasses[3].characterClass", [] { StatManager::Load(); }},
      {"Level Config", [](rc::Json& j) { j.erase("configs"); }, "configs", [] { LevelConfig::Load(); }},
      {"Level Config", [](rc::Json& j) { j["configs"][2]["goldReward"] = 2.5; }, "configs[2].goldReward",
       [] { LevelConfig::Load(); }},
      {"Level Config", [](rc::Json& j) { j["configs"][1]["buttonToDeactivateIndex"][1] = "Spear"; },
       "configs[1].buttonToDeactivateIndex[1]", [] { LevelConfig::Load(); }},
      {"Level Config", [](rc::Json& j) { j["zombieLevels"][0]["enemyBonusCoin"] = 1e12; },
       "zombieLevels[0].enemyBonusCoin", [] { LevelConfig::Load(); }},
      {"Level Config", [](rc::Json& j) { j["testingLevels"][0]["enemySpawnerConfig"] = 3; },
       "testingLevels[0].enemySpawnerConfig", [] { LevelConfig::Load(); }},
      {"Levels/Base/Level 2", [](rc::Json& j) { j["enemyToSpawns"][3]["characterClass"] = 42; },
       "enemyToSpawns[3].characterClass", [] { LevelConfig l = LevelConfig::Load(); l.LoadSpawnScripts(); }},
      {"Levels/Base/Level 1", [](rc::Json& j) { j["enemyToSpawns"][2]["willChangeStatus"] = 1; },
       "enemyToSpawns[2].willChangeStatus", [] { LevelConfig l = LevelConfig::Load(); l.LoadSpawnScripts(); }},
      {"Levels/Zombie/Level_Zombie_1", [](rc::Json& j) { j.erase("enemyToSpawns"); }, "enemyToSpawns",
       [] { LevelConfig l = LevelConfig::Load(); l.LoadSpawnScripts(); }},
      {"Levels/Test/Level 1b", [](rc::Json& j) { j["enemyCharacterLevelConfigs"][0]["statRatio"] = "x"; },
       "enemyCharacterLevelConfigs[0].statRatio", [] { LevelConfig::Load(); }},
      {"MapManager", [](rc::Json& j) { j["configs"][1]["type"] = 7; }, "configs[1].type", [] { MapConfigManager::Load(); }},
      {"MapManager", [](rc::Json& j) { j["configs"] = rc::Json::object(); }, "configs", [] { MapConfigManager::Load(); }},
      {"TroopUnlockManager", [](rc::Json& j) { j["conditions"][2].erase("levelToUnlock"); },
       "conditions[2].levelToUnlock", [] { TroopUnlockManager::Load(); }},
      {"Leaderboard", [](rc::Json& j) { j["leaderboard"][1]["name"] = nullptr; }, "leaderboard[1].name",
       [] { FakePlayerConfig::Load(); }},
      {"DefencePositions", [](rc::Json& j) { j["configs"][0]["firstPos"] = rc::Json::array({1}); }, "configs[0].firstPos",
       [] { DefencePositionConfig::Load(true); }},
      {"DefencePositions", [](rc::Json& j) { j["configs"].erase(1); }, "configs", [] { DefencePositionConfig::Load(false); }},
  };
  for (const BrokenField& k : cases) {
    // Each case starts from fresh fixtures; otherwise an earlier edit could stop a later load
    // first and the wrong field would be named.
    TempAssets assets(TempAssets::Fixtures());
    assets.Edit(k.asset, k.edit);
    // A try block is used in place of EXPECT_THROW because the caught error's file and field are
    // examined. Another exception type is not caught here and fails the test.
    try {
      k.load();
      ADD_FAILURE() << k.asset << ": " << k.field << " was accepted";
    } catch (const rc::AssetError& e) {
      EXPECT_EQ(e.file(), assets.FileOf(k.asset)) << e.what();
      EXPECT_EQ(e.field(), k.field) << e.what();
      // The path must also appear in the message text, since that is what someone reading a log
      // sees.
      EXPECT_NE(std::string(e.what()).find(k.field), std::string::npos) << e.what();
    }
  }
}

TEST(TableLoader, MissingOrUnparsableFilesAreNamed) {
  TempAssets assets(TempAssets::Fixtures());
  // The two damages do not interfere: one concerns a spawn script, the other the map table, and
  // each is met by its own loader.
  assets.Remove("Levels/Base/Level 1");
  assets.Write("MapManager", "{\"configs\": [");
  // Loading the level table must still succeed with a base script absent, as those scripts are
  // opened in the next step. It stands outside the try block so that an error here fails the test.
  LevelConfig levels = LevelConfig::Load();
  try {
    levels.LoadSpawnScripts();
    ADD_FAILURE() << "a missing spawn script was accepted";
  } catch (const rc::AssetError& e) {
    EXPECT_EQ(e.file(), assets.FileOf("Levels/Base/Level 1"));
  }
  try {
    MapConfigManager::Load();
    ADD_FAILURE() << "broken JSON was accepted";
  } catch (const rc::AssetError& e) {
    EXPECT_EQ(e.file(), assets.FileOf("MapManager"));
  }
  // Parse takes text directly, with no asset behind it, and must raise the same error type as the
  // file loaders.
  EXPECT_THROW(FakePlayerConfig::Parse("not json"), rc::AssetError);
}

}  // namespace
