/*
 * Pins the text form of two stored records: the player's counters as one compact JSON object, and
 * surviving troops as small JSON objects joined by slashes. Records are encoded, compared with the
 * exact text and parsed back. Both parsers report bad text by returning an empty optional and
 * filling a reason string, so the tests check the result and the reason together.
 */
#include <gtest/gtest.h>

#include "game/core/PlayerIndex.h"
#include "game/core/RemainTroopData.h"

namespace {

// Gives each counter a value of its own by walking the member table through pointers to members,
// so two swapped fields change the text. The values follow table order, which makes that order
// part of what is tested.
PlayerIndex AllDistinct() {
  PlayerIndex p;
  int v = 1;
  for (const auto& m : PlayerIndex::Members()) p.*m.field = v++ * 11;  // 11, 22, ... 132
  return p;
}

TEST(PlayerIndexTest, WritesTwelveMembersInTableOrderWithoutWhiteSpace) {
  EXPECT_EQ(AllDistinct().ToJsonText(),
            "{\"loginTimeInDay\":11,\"goldEarnedInDay\":22,\"levelCompletedInDay\":33,\"swordKilledInDay\":44,"
            "\"spearKilledInDay\":55,\"onlineTimeInDay\":66,\"watchAdTimeInDay\":77,\"useItemInDay\":88,"
            "\"dailyQuestCompleted\":99,\"totalOnline\":110,\"upgradeTime\":121,\"megaUpgradeTime\":132}");
}

TEST(PlayerIndexTest, ReadsBackEveryCounterIncludingExtremes) {
  PlayerIndex p = AllDistinct();
  p.goldEarnedInDay = 2147483647;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal
  // before the minus is applied.
  p.megaUpgradeTime = -2147483647 - 1;
  std::string problem;
  auto back = PlayerIndex::FromJsonText(p.ToJsonText(), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, p);
}

TEST(PlayerIndexTest, ResetKeepsTheFourLifetimeCounters) {
  PlayerIndex p = AllDistinct();
  p.ResetPlayerIndex();
  const auto& members = PlayerIndex::Members();
  // Relies on table order: the first eight entries are the daily counters. A daily counter placed
  // elsewhere in the table would need this bound and the checks below adjusted.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(p.*members[i].field, 0) << members[i].name;
  EXPECT_EQ(p.dailyQuestCompleted, 99);
  EXPECT_EQ(p.totalOnline, 110);
  EXPECT_EQ(p.upgradeTime, 121);
  EXPECT_EQ(p.megaUpgradeTime, 132);
}

TEST(PlayerIndexTest, MalformedTextsAreRefusedWithAReason) {
  std::string full = AllDistinct().ToJsonText();
  std::string missing = full;
  // The leading comma goes too, so the text stays valid JSON and the refusal is about the absent
  // member, not the syntax.
  missing.erase(missing.find(",\"totalOnline\":110"), std::string(",\"totalOnline\":110").size());
  // 121 occurs once in the full text, as the value of upgradeTime, so replacing it touches that
  // member alone. 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits.
  struct Case {
    std::string text, reasonHas;
  } cases[] = {
      {"{\"loginTimeInDay\":1", "JSON"},
      {"[1,2,3]", "object"},
      {"null", "object"},
      {missing, "totalOnline"},
      {std::string(full).replace(full.find("121"), 3, "\"121\""), "upgradeTime"},
      {std::string(full).replace(full.find("121"), 3, "1.5"), "upgradeTime"},
      {std::string(full).replace(full.find("121"), 3, "4294967296"), "upgradeTime"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(PlayerIndex::FromJsonText(c.text, problem)) << c.text;
    EXPECT_NE(problem.find(c.reasonHas), std::string::npos) << c.text << " -> " << problem;
  }
}

TEST(RemainTroopDataTest, EncodesRecordsJoinedBySlashAndReadsThemBack) {
  // 0.1f has no exact binary form and must still be written as 0.1, not with the extra digits that
  // show when it is widened to double.
  std::vector<RemainTroopData> troops = {
      {CharacterClass::Sword, 37.5f}, {CharacterClass::Giant, 0.1f}, {CharacterClass::Spear_King, 250.f}};
  std::string text = RemainTroopData::EncodeList(troops);
  EXPECT_EQ(text,
            "{\"characterClass\":4,\"remainHP\":37.5}/{\"characterClass\":2,\"remainHP\":0.1}/"
            "{\"characterClass\":10,\"remainHP\":250.0}");
  EXPECT_EQ(RemainTroopData::EncodeList({}), "");
  size_t start = 0;
  for (const RemainTroopData& t : troops) {
    // The last record has no slash after it, so find returns npos and substr takes the rest of the
    // text. The start computed from it is not used, as the loop ends there.
    size_t end = text.find('/', start);
    std::string problem;
    auto back = RemainTroopData::FromJsonText(text.substr(start, end - start), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, t);
    start = end + 1;
  }
}

TEST(RemainTroopDataTest, BrokenRecordsAreRefused) {
  // Class 17 and -1 are out of range, 1e300 is too large for a float, and the class name "Sword"
  // is refused because this record takes numbers only.
  const char* bad[] = {"{\"characterClass\":4}", "{\"remainHP\":3}", "{\"characterClass\":17,\"remainHP\":3}",
                       "{\"characterClass\":-1,\"remainHP\":3}", "{\"characterClass\":\"Sword\",\"remainHP\":3}",
                       "{\"characterClass\":4,\"remainHP\":\"full\"}", "{\"characterClass\":4,\"remainHP\":1e300}",
                       "", "4,37.5"};
  for (const char* text : bad) {
    std::string problem;
    EXPECT_FALSE(RemainTroopData::FromJsonText(text, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

}  // namespace
