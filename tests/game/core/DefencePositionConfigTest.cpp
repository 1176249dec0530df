// The defence formation's layout: columns stepping back toward the own statue, ranks stepping
// down and back, mirrored for the enemy; and settings that would otherwise divide by zero.
#include <gtest/gtest.h>

#include "game/core/DefencePositionConfig.h"

namespace {

// The fields are set before SetupDefencePos because the positions are computed from them. Changing
// a field afterwards would leave the list as it was.
DefencePositionConfig Formation(bool playerSide, int amount, int perRow) {
  DefencePositionConfig c;
  c.playerSide = playerSide;
  c.maxPosAmount = amount;
  c.maxTroopInARow = perRow;
  c.firstPos = rc::Vector3(10.f, 0.5f, 0.f);
  c.SetupDefencePos();
  return c;
}

// With five per column, index 7 is column 7 / 5 = 1 and rank 7 % 5 = 2. A column moves x by 1, a
// rank moves x by 0.3 and y by -1, so the player gets 10 - 1 - 0.6 = 8.4 and 0.5 - 2 = -1.5. The
// enemy adds the same x steps: 11.6.
TEST(DefencePositionConfig, PositionsFollowColumnsAndRanks) {
  struct Case {
    bool playerSide;
    int index;
    float x, y;
  } cases[] = {
      {true, 0, 10.f, 0.5f},   {true, 4, 8.8f, -3.5f},  {true, 5, 9.f, 0.5f},   {true, 7, 8.4f, -1.5f},
      {true, 49, -0.2f, -3.5f}, {false, 7, 11.6f, -1.5f}, {false, 5, 11.f, 0.5f}, {false, 49, 20.2f, -3.5f},
  };
  for (const Case& k : cases) {
    const DefencePositionConfig c = Formation(k.playerSide, 50, 5);
    const DefencePosition& p = c.defencePositions.at(static_cast<size_t>(k.index));
    EXPECT_NEAR(p.position.x, k.x, 1e-4f) << (k.playerSide ? "player " : "enemy ") << k.index;
    EXPECT_NEAR(p.position.y, k.y, 1e-4f) << (k.playerSide ? "player " : "enemy ") << k.index;
    EXPECT_EQ(p.position.z, 0.f);
  }
}

TEST(DefencePositionConfig, EveryPositionStartsFreeAndUnownedAndReleaseRestoresThat) {
  DefencePositionConfig c = Formation(true, 12, 4);
  ASSERT_EQ(c.defencePositions.size(), 12u);
  for (const DefencePosition& p : c.defencePositions) {
    EXPECT_TRUE(p.available);
    EXPECT_EQ(p.priorityValue, -1);
  }
  // Marks two positions as taken while keeping their coordinates; 11 is the last of the twelve, so
  // a release that stops early is noticed.
  c.defencePositions[3] = {c.defencePositions[3].position, false, 2};
  c.defencePositions[11] = {c.defencePositions[11].position, false, 0};
  c.ReleaseAll();
  EXPECT_TRUE(c.defencePositions[3].available && c.defencePositions[11].available);
  EXPECT_EQ(c.defencePositions[3].priorityValue, -1);
}

TEST(DefencePositionConfig, RowSizeBelowOneMakesOnePositionPerColumn) {
  // Both sizes act as 1, so index 2 is column 2, rank 0: x = 10 - 2 = 8 and y stays 0.5.
  for (int perRow : {0, -3}) {
    const DefencePositionConfig c = Formation(true, 3, perRow);
    ASSERT_EQ(c.defencePositions.size(), 3u);
    EXPECT_NEAR(c.defencePositions[2].position.x, 8.f, 1e-4f);
    EXPECT_NEAR(c.defencePositions[2].position.y, 0.5f, 1e-4f);
  }
  EXPECT_TRUE(Formation(false, -5, 5).defencePositions.empty());
}

}  // namespace
