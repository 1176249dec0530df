// Lookups of the small tables: map themes by level range, unlock levels, leaderboard players.
#include <gtest/gtest.h>

#include "game/core/FakePlayerConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/TroopUnlockManager.h"

namespace {

// Builds small tables in memory and checks that each lookup takes the first match in stored order
// and has a fixed answer when nothing matches: the first map entry, level 0, or an empty optional.
TEST(MapConfigManager, FirstRangeHoldingTheLevelWinsElseTheFirstEntry) {
  MapConfigManager maps;
  // Ranges include both ends and may overlap. Level 4 lies in lava 0-4 and snow 4-6, and lava wins
  // by standing earlier; 10 and -1 lie in no range and get fog, the first entry.
  maps.configs = {{MapType::Fog, 5, 9, "fog"}, {MapType::Lava, 0, 4, "lava"}, {MapType::Snow, 4, 6, "snow"}};
  struct Case {
    int level;
    MapType expected;
  } cases[] = {{0, MapType::Lava}, {4, MapType::Lava}, {5, MapType::Fog}, {6, MapType::Fog},
               {9, MapType::Fog},  {10, MapType::Fog}, {-1, MapType::Fog}};
  for (const Case& k : cases) EXPECT_EQ(maps.GetMapByLevel(k.level).type, k.expected) << k.level;
  // An empty table has no first entry to fall back on, so the answer is a Normal map.
  EXPECT_EQ(MapConfigManager().GetMapByLevel(3).type, MapType::Normal);
}

TEST(TroopUnlockManager, FirstConditionOfTheClassElseAvailableFromTheStart) {
  TroopUnlockManager unlocks;
  // The second Wizard entry, with its lower level 1, must not replace the 5 found first.
  unlocks.conditions = {{CharacterClass::Wizard, 5}, {CharacterClass::Giant, 12}, {CharacterClass::Wizard, 1}};
  EXPECT_EQ(unlocks.GetCondidtion(CharacterClass::Wizard), 5);
  EXPECT_EQ(unlocks.GetCondidtion(CharacterClass::Giant), 12);
  EXPECT_EQ(unlocks.GetCondidtion(CharacterClass::Sword), 0);
}

TEST(FakePlayerConfig, ParsesTheLeaderboardTextAndFindsTheFirstRecordOfAnId) {
  const FakePlayerConfig board = FakePlayerConfig::Parse(
      R"({"leaderboard":[{"id":1,"name":"Ash","score":40},{"id":2,"name":"Bo","score":9},{"id":1,"name":"Dup","score":1}]})");
  ASSERT_EQ(board.leaderboard.size(), 3u);
  ASSERT_TRUE(board.GetItem(1).has_value());
  EXPECT_EQ(board.GetItem(1)->name, "Ash");
  EXPECT_EQ(board.GetItem(2)->score, 9);
  EXPECT_FALSE(board.GetItem(3).has_value());
}

}  // namespace
