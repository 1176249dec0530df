/*
 * Exercises daily quest progress, which is a counter chosen by the quest's type text and divided
 * by its target, and the hint built on it, which picks the unfinished quest with the highest
 * ratio. The remaining tests load quest text and check what is read and what is refused. Tests
 * write straight into the static playerIndex and questConfig of MainModel, so the fixture resets
 * them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "game/core/MainModel.h"

namespace {

class QuestProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { MainModel::ResetForTests(); }
  void TearDown() override { MainModel::ResetForTests(); }
  static QuestItem Quest(int id, const char* type, int condition) {
    QuestItem q;
    q.id = id;
    q.type = type;
    q.condition = condition;
    return q;
  }
  // Turns a null hint into -1, an id no quest here uses, so a failed expectation prints an id
  // instead of reading through null.
  static int PickedId() {
    const QuestItem* q = MainModel::FindAlmostCompletedDailyQuest();
    return q ? q->id : -1;
  }
};

TEST_F(QuestProgressTest, EachTypeReadsItsOwnCounter) {
  PlayerIndex& p = MainModel::playerIndex;
  // With a target of 10 the first eight counters give 0.1 to 0.8. The last four would give 9 or
  // more, so a type reading one of them by mistake stands out.
  p = {1, 2, 3, 4, 5, 6, 7, 8, 90, 100, 110, 120};
  struct Case {
    const char* type;
    float expected;
  } cases[] = {{"login", 0.1f},      {"earn_gold", 0.2f}, {"level", 0.3f},    {"kill_sword", 0.4f},
               {"kill_spear", 0.5f}, {"online", 0.6f},    {"watch_ads", 0.7f}, {"use_item", 0.8f},
               {"upgrade", 0.f},     {"", 0.f},           {"Login", 0.f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MainModel::GetCurrentValue(Quest(1, c.type, 10)), c.expected) << c.type;
  // Progress is not capped at 1: 4 kills against a target of 3 give 1.333.
  EXPECT_FLOAT_EQ(MainModel::GetCurrentValue(Quest(1, "kill_sword", 3)), 4.f / 3.f) << "beyond the target";
}

TEST_F(QuestProgressTest, HintPicksTheIncompleteQuestClosestToItsTarget) {
  PlayerIndex& p = MainModel::playerIndex;
  p.loginTimeInDay = 5;     // login 5/5: complete
  p.goldEarnedInDay = 300;  // earn_gold 300/1000 = 0.3
  p.swordKilledInDay = 6;   // kill_sword 6/10 = 0.6
  p.spearKilledInDay = 3;   // kill_spear 3/5 = 0.6 (tie, later)
  MainModel::questConfig.quests = {Quest(1, "login", 5), Quest(2, "earn_gold", 1000), Quest(3, "kill_sword", 10),
                                   Quest(4, "kill_spear", 5)};
  // Quest 1 has the highest ratio of all, 5/5 = 1, so a plain maximum would choose it; complete
  // quests have to be passed over first.
  EXPECT_EQ(PickedId(), 3) << "highest incomplete, earliest on a tie";

  p.swordKilledInDay = 10;
  EXPECT_EQ(PickedId(), 4) << "a quest that completes is no longer hinted";

  p.goldEarnedInDay = 1000;
  p.spearKilledInDay = 5;
  EXPECT_EQ(PickedId(), 1) << "all complete: the first quest";
}

TEST_F(QuestProgressTest, HintNeverPicksAQuestWithoutATarget) {
  // A zero target gives two odd results: online is 0/0, which is NaN, and level is 2/0, which is
  // infinite. Quest 3 must win although its own progress is 0/4 = 0.
  MainModel::playerIndex.levelCompletedInDay = 2;
  MainModel::questConfig.quests = {Quest(1, "online", 0), Quest(2, "level", 0), Quest(3, "use_item", 4)};
  EXPECT_TRUE(std::isnan(MainModel::GetCurrentValue(MainModel::questConfig.quests[0])));
  EXPECT_EQ(PickedId(), 3);
  MainModel::questConfig.quests.clear();
  EXPECT_EQ(MainModel::FindAlmostCompletedDailyQuest(), nullptr);
}

TEST_F(QuestProgressTest, QuestTextIsReadWithItsRewards) {
  MainModel::LoadConfig("", R"({"quests":[
      {"id":1,"type":"login","title":"Warm up","description":"Start 3 battles","condition":3,"gold_reward":100,"diamond_reward":0},
      {"id":11,"type":"","title":"Chest 1","description":"","condition":1,"gold_reward":500,"diamond_reward":5},
      {"id":2,"type":"kill_spear","condition":20}]})",
                        R"({"leaderboard":[]})");
  ASSERT_EQ(MainModel::questConfig.quests.size(), 3u);
  // Lookup goes by id, not position: quest 11 sits at index 1.
  const QuestItem* chest = MainModel::questConfig.GetItem(11);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->goldReward, 500);
  EXPECT_EQ(chest->diamondReward, 5);
  EXPECT_EQ(MainModel::questConfig.GetItem(1)->description, "Start 3 battles");
  EXPECT_EQ(MainModel::questConfig.GetItem(2)->goldReward, 0) << "a missing reward is none";
  EXPECT_EQ(MainModel::questConfig.GetItem(12), nullptr);
}

TEST_F(QuestProgressTest, MalformedQuestTextNamesTheFieldAndKeepsTheOldTable) {
  // Quest 7 marks the old table; it must still be there after each refused load.
  MainModel::questConfig.quests = {Quest(7, "login", 1)};
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"quests":[{"id":1,"condition":2},{"id":2}]})", "quests[1].condition"},
      {R"({"quests":[{"id":"one","condition":2}]})", "quests[0].id"},
      {R"({"quests":{}})", "quests"},
      {R"({"quest":[]})", "quests"},
      {R"({"quests":[)", ""},
  };
  for (const Case& c : cases) {
    try {
      MainModel::LoadConfig("", c.text, R"({"leaderboard":[]})");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const rc::AssetError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
    // Stops the test here if the table was emptied, because the next line reads element 0.
    ASSERT_EQ(MainModel::questConfig.quests.size(), 1u);
    EXPECT_EQ(MainModel::questConfig.quests[0].id, 7);
  }
}

}  // namespace
