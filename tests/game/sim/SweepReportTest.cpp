/*
 * Checks how battle results become figures per level and how those figures become a chart.
 * Battle() builds the JSON of one result, so no battle is played and no process started. The
 * report tests feed such results to SweepReport::Add and read them back as rows, JSON or a table,
 * while the chart test hands the rows on to SweepChart::Render.
 */
#include <gtest/gtest.h>

#include "game/sim/SweepChart.h"
#include "game/sim/SweepReport.h"

namespace {

// Only the Sword count varies and Miner stays at 2, so a test can tell by the averages which troop
// a column holds.
rc::Json Battle(int level, uint64_t seed, const char* winner, double seconds, int gold = 0, int swords = 0) {
  rc::Json trained = {{"Sword", swords}, {"Wizard", 0}, {"Spear", 0}, {"Miner", 2}, {"Archer", 0}, {"Giant", 0}};
  return {{"level", level},
          {"seed", seed},
          {"winner", winner},
          {"seconds", seconds},
          {"player", {{"goldMined", gold}, {"trained", trained}}}};
}

TEST(SweepReportTest, FiguresPerLevelWhateverOrderTheBattlesArriveIn) {
  // Level 1 comes before level 0 here, so finding level 0 in the first row shows that rows are
  // ordered by level and not by arrival.
  std::vector<rc::Json> battles = {
      Battle(1, 1, "player", 100.0, 1000, 10), Battle(1, 2, "enemy", 60.5, 500, 4),
      Battle(1, 3, "none", 900.0, 2000, 20),   Battle(1, 4, "player", 120.0, 1500, 12),
      Battle(0, 1, "player", 70.0, 300, 3),
  };
  SweepReport forward, backward;
  for (const auto& b : battles) forward.Add(b);
  for (auto it = battles.rbegin(); it != battles.rend(); ++it) backward.Add(*it);
  EXPECT_EQ(forward.ToJson().dump(), backward.ToJson().dump());
  EXPECT_EQ(forward.ToTable(), backward.ToTable());

  std::vector<SweepReport::Row> rows = forward.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, 0);
  EXPECT_EQ(rows[0].medianSeconds, 70.0);  // one battle: its own length
  const SweepReport::Row& r = rows[1];
  EXPECT_EQ(r.battles, 4);
  EXPECT_EQ(r.wins, 2);
  EXPECT_EQ(r.losses, 1);
  EXPECT_EQ(r.timeouts, 1);
  EXPECT_DOUBLE_EQ(r.winRate, 0.5);
  EXPECT_DOUBLE_EQ(r.medianSeconds, 110.0);  // even count: between 100 and 120
  EXPECT_DOUBLE_EQ(r.maxSeconds, 900.0);
  // The mean over all four battles, whoever won: (1000 + 500 + 2000 + 1500) / 4 = 1250.
  EXPECT_DOUBLE_EQ(r.goldMined, 1250.0);
  // Swords average (10 + 4 + 20 + 12) / 4 = 11.5. Index 3 is Miner, the same position as in
  // Battle().
  EXPECT_DOUBLE_EQ(r.trained[0], 11.5);
  EXPECT_DOUBLE_EQ(r.trained[3], 2.0);
}

TEST(SweepReportTest, RatesAndTimesAreRoundedToPlainDecimals) {
  SweepReport report;
  report.Add(Battle(2, 1, "player", 66.6));
  report.Add(Battle(2, 2, "player", 66.6));
  report.Add(Battle(2, 3, "enemy", 10.0));
  std::string json = report.ToJson().dump();
  // Two wins in three battles is 0.66666..., kept to four decimals.
  EXPECT_NE(json.find("\"winRate\":0.6667"), std::string::npos) << json;
  // The comma in the pattern makes the number end right after 66.6, so a tail of binary rounding
  // digits would fail.
  EXPECT_NE(json.find("\"maxSeconds\":66.6,"), std::string::npos) << json;
}

TEST(SweepReportTest, AMalformedBattleIsRefusedWithTheFieldNamed) {
  SweepReport report;
  rc::Json b = Battle(0, 1, "player", 10.0);
  b["player"].erase("goldMined");
  try {
    report.Add(b);
    // Reached only if Add did not throw; FAIL also returns from the test at once.
    FAIL() << "accepted";
  } catch (const rc::AssetError& e) {
    EXPECT_EQ(e.field(), "player.goldMined");
  }
  // A refused battle must leave the report as it was, not half counted.
  EXPECT_EQ(report.battleCount(), 0u);
}

TEST(SweepChartTest, DrawsBothChartsWithAPointPerLevel) {
  SweepReport report;
  for (int level = 0; level < 4; ++level) report.Add(Battle(level, 1, level % 2 ? "enemy" : "player", 50.0 + level));
  std::string svg = SweepChart::Render(report.Rows(), "Policy <balanced> & co");
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_NE(svg.find("Win rate per level"), std::string::npos);
  EXPECT_NE(svg.find("Battle length per level"), std::string::npos);
  EXPECT_NE(svg.find("&lt;balanced&gt; &amp; co"), std::string::npos) << "the title is escaped";
  size_t circles = 0;
  // Each search restarts one character past the last hit, so every circle is counted once.
  for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++circles;
  EXPECT_EQ(circles, 4u * 3u) << "win rate, median and longest for each level";
  EXPECT_EQ(SweepChart::NiceCeiling(130.0), 200.0);
  EXPECT_EQ(SweepChart::NiceCeiling(900.0), 1000.0);
  // Zero gives 1, so a scale built on it still has a height to divide by.
  EXPECT_EQ(SweepChart::NiceCeiling(0.0), 1.0);
}

}  // namespace
