// ridgecrown-sim as a designer runs it, on the test battle: sweeps that print the same bytes
// however many workers play them, their JSON and chart, the worker protocol, the soak, and
// usage errors that stop with exit code 2 and one line.
#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace sim_test {
namespace {

// GoogleTest builds a new fixture object for each test, so assets_ lives until the test body ends
// and every child run can still read its folder.
class SimCommandLineTest : public ::testing::Test {
 protected:
  // The single quotes keep a root with spaces as one shell word, and the trailing space lets a
  // test append its options directly.
  std::string Assets() const { return "--assets '" + assets_.root().string() + "' "; }
  battle_test::BattleAssets assets_{battle_test::SimField()};
};

TEST_F(SimCommandLineTest, ASweepPrintsTheSameBytesWithOneWorkerOrThree) {
  const std::string sweep = Assets() + "--all-levels --seeds 2 --max-seconds 60 --policy balanced ";
  // The empty string leaves --json out, which selects the text table, so both output paths are
  // compared.
  for (const char* format : {"--json", ""}) {
    SimRun one = RunSim(sweep + format + " --workers 1");
    SimRun three = RunSim(sweep + format + " --workers 3");
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(three.code, 0) << three.err;
    // Without this check, two runs that printed nothing would count as equal.
    EXPECT_FALSE(one.out.empty());
    EXPECT_EQ(one.out, three.out) << (*format ? "json" : "table");
  }
}

TEST_F(SimCommandLineTest, SweepJsonHasOneObjectPerLevelWithTheFiguresAndTheChartIsWritten) {
  const std::filesystem::path chart = assets_.root() / "sweep.svg";
  SimRun r = RunSim(Assets() + "--all-levels --seeds 2 --max-seconds 20 --policy rush --json --workers 2 --chart '" +
                    chart.string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  rc::Json rows = rc::Json::parse(r.out);
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 3u) << "the fixture table has three levels";
  for (size_t i = 0; i < rows.size(); ++i) {
    const rc::Json& row = rows[i];
    EXPECT_EQ(row["level"], int(i));
    EXPECT_EQ(row["battles"], 2);
    ASSERT_TRUE(row["winRate"].is_number());
    EXPECT_GE(row["winRate"].get<double>(), 0.0);
    EXPECT_LE(row["winRate"].get<double>(), 1.0);
    // A median can't exceed the longest battle, and the next check holds that longest battle to
    // the 20 second limit given above.
    EXPECT_LE(row["medianSeconds"].get<double>(), row["maxSeconds"].get<double>());
    EXPECT_LE(row["maxSeconds"].get<double>(), 20.0);
    // Each battle counts as exactly one win, loss or timeout, so the three add up to the two seeds
    // played.
    EXPECT_EQ(row["wins"].get<int>() + row["losses"].get<int>() + row["timeouts"].get<int>(), 2);
    EXPECT_EQ(row["trained"].size(), 6u);
    EXPECT_TRUE(row["goldMined"].is_number());
  }
  std::string svg = ReadAll(chart);
  // rfind with position 0 can match only at the very start, so a result of 0 means the text begins
  // with this prefix.
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  // The policy name gets into the drawing through the title that the sweep passes to the chart.
  EXPECT_NE(svg.find("rush"), std::string::npos);
}

TEST_F(SimCommandLineTest, AWorkerAnswersEachBattleItIsGivenWithOneLine) {
  // Each input line is a level and a seed. The end of the input ends the worker's loop, and that
  // is a normal exit with code 0.
  SimRun r = RunSim(Assets() + "--worker --policy idle --max-seconds 3", "2 5\n0 9\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  // A third read has to fail, or the worker wrote something to stdout besides its two answers.
  EXPECT_FALSE(std::getline(lines, extra));
  rc::Json a = rc::Json::parse(first), b = rc::Json::parse(second);
  EXPECT_EQ(a["level"], 2);
  EXPECT_EQ(a["seed"], 5);
  EXPECT_EQ(b["level"], 0);
  EXPECT_EQ(b["seed"], 9);
  EXPECT_EQ(a["winner"], "none");
}

TEST_F(SimCommandLineTest, ASoakReportsItsMemory) {
  SimRun r = RunSim(Assets() + "--soak 3 --max-seconds 5 --policy miners-swords --json");
  ASSERT_EQ(r.code, 0) << r.err;
  rc::Json j = rc::Json::parse(r.out);
  EXPECT_EQ(j["battles"], 3);
  // Three battles never reach the 50th, where the first reading is taken, so the field is null and
  // not a number.
  EXPECT_TRUE(j["rssAfter50"].is_null()) << "fewer than 50 battles";
  EXPECT_GT(j["rssAfterLast"].get<long>(), 1 << 20);
}

TEST_F(SimCommandLineTest, UsageErrorsStopWithCodeTwoAndOneLine) {
  const std::filesystem::path badJson = assets_.root() / "bad.json", badTier = assets_.root() / "tier.json";
  std::ofstream(badJson) << "{\"tiers\": ";
  // This file is valid JSON and fails on the tier's range, while the one above is cut short and
  // fails to parse.
  std::ofstream(badTier) << R"({"tiers": {"Sword": 9}})";
  // The cases stop at different stages: --level -1 is refused by the option parser, but --level 3
  // only once the level table is loaded and its size known.
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--policy sleepy", "unknown policy 'sleepy'"},
      {"--level 3", "level 3 is outside the level table (0..2)"},
      {"--level -1", "--level"},
      {"--profile /no/such/file.json", "--profile: /no/such/file.json: cannot be read"},
      {"--profile '" + badJson.string() + "'", "--profile:"},
      {"--profile '" + badTier.string() + "'", "field 'tiers.Sword': must be a tier from 1 to 4"},
      {"--chart out.svg", "--chart draws a sweep"},
      {"--soak 5 --all-levels", "--soak plays one level"},
      {"--all-levels --seeds 2 --workers 0", "--workers"},
      {"--max-seconds 0", "--max-seconds"},
  };
  for (const Case& c : cases) {
    SimRun r = RunSim(Assets() + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
    // Exactly one line also means that nothing was logged to stderr before the stop.
    EXPECT_EQ(r.ErrLines(), 1) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("ridgecrown-sim: ", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

}  // namespace
}  // namespace sim_test
