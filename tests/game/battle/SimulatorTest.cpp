// Whole battles: a scripted player that trains miners and swords wins the first level well
// inside ten minutes, one that does nothing loses, and a seed always plays the same battle.
// Played in-process through BattleRunner and through the built ridgecrown-sim.
#include <filesystem>

#include "../BattleHarness.h"
#include "../sim/SimTestSupport.h"
#include "game/sim/BattleRunner.h"

namespace {

namespace fs = std::filesystem;

// Runs whole battles two ways and judges them by their JSON reports. Play hands BattleRunner a
// level, seed, policy and time cap inside the test process, while PlayTwice turns the same choices
// into a command line for the executable and parses what it prints. The executable's tests draw
// their assets from the fixture's battlefield or from the shipped folder, and the last two feed it
// bad input to check exit codes and messages.
class SimulatorTest : public battle_test::BattleTest {
 protected:
  static rc::Json Play(const std::string& policy, uint64_t seed = 1) {
    BattleRunner::Options o;
    o.level = 0;
    o.seed = seed;
    o.policy = policy;
    // The tests demand strictly less than 600 seconds, so a report of exactly this cap fails;
    // change the two together.
    o.maxSeconds = 600.0;
    return BattleRunner::Run(o);
  }
};

TEST_F(SimulatorTest, MinersAndSwordsWinTheFirstLevelInsideTenMinutesTheSameWayEveryTime) {
  const rc::Json first = Play("miners-swords");
  EXPECT_EQ(first["winner"], "player") << first.dump();
  EXPECT_LT(first["seconds"].get<double>(), 600.0);
  EXPECT_GT(first["player"]["trained"]["Miner"].get<int>(), 0);
  EXPECT_GT(first["player"]["goldMined"].get<int>(), 0);
  // The whole report is compared as text, so a field that varies between runs, such as a
  // wall-clock time, would break this.
  EXPECT_EQ(Play("miners-swords").dump(), first.dump()) << "one seed, one battle";
}

TEST_F(SimulatorTest, APlayerWhoDoesNothingLoses) {
  const rc::Json result = Play("idle");
  EXPECT_EQ(result["winner"], "enemy") << result.dump();
  EXPECT_LT(result["seconds"].get<double>(), 600.0);
  EXPECT_EQ(result["player"]["goldMined"], 0);
}

// ---- the built simulator ---------------------------------------------------------------------

using sim_test::RunSim;

// Single quotes keep a path with spaces as one shell argument; the path itself must contain none.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

/// Plays the first level with a policy twice through the executable (on `assets`, or on the
/// default folder when empty): the outcome, checked to repeat.
rc::Json PlayTwice(const fs::path& assets, const std::string& policy) {
  // With empty assets and the policy "idle" this gives "--level 0 --seed 1 --policy idle --json".
  const std::string args = (assets.empty() ? "" : "--assets " + Quoted(assets) + " ") + "--level 0 --seed 1 --policy " +
                           policy + " --json";
  const sim_test::SimRun a = RunSim(args), b = RunSim(args);
  EXPECT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out) << "one seed, one battle";
  // Exactly one newline also rules out log lines mixed into stdout, which would spoil the parse
  // below.
  EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1) << "one JSON line on stdout: " << a.out;
  // Failed expectations above do not stop the function, so malformed output can reach this parse;
  // it then yields a discarded value instead of throwing.
  return rc::Json::parse(a.out, nullptr, /*allow_exceptions=*/false);
}

bool HasShippedRigs() {
  for (const char* rig : {"sword", "miner", "statue"})
    if (!fs::exists(fs::path(RIDGECROWN_SOURCE_ASSETS) / "skeletons" / (std::string(rig) + ".json"))) return false;
  return true;
}

class SimulatorExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, though field_ has already been built by then.
    if (std::string(RIDGECROWN_SIM_EXE).empty()) GTEST_SKIP() << "ridgecrown-sim is not built";
  }
  battle_test::BattleAssets field_{battle_test::TestField()};
};

TEST_F(SimulatorExecutable, PlaysTheTestBattlefieldToAWinnerTheSameWayTwice) {
  const rc::Json win = PlayTwice(field_.root(), "miners-swords");
  EXPECT_EQ(win["winner"], "player") << win.dump();
  EXPECT_LT(win["seconds"].get<double>(), 600.0);
  const rc::Json loss = PlayTwice(field_.root(), "idle");
  EXPECT_EQ(loss["winner"], "enemy") << loss.dump();
}

TEST_F(SimulatorExecutable, PlaysTheShippedFirstLevelToAWinnerTheSameWayTwice) {
  if (!HasShippedRigs()) GTEST_SKIP() << "the shipped sword, miner and statue rigs are not there yet";
  const fs::path shipped;  // a build tree plays the source tree's assets by default
  const rc::Json win = PlayTwice(shipped, "miners-swords");
  EXPECT_EQ(win["winner"], "player") << win.dump();
  EXPECT_LT(win["seconds"].get<double>(), 600.0);
  const rc::Json loss = PlayTwice(shipped, "idle");
  EXPECT_EQ(loss["winner"], "enemy") << loss.dump();
}

TEST_F(SimulatorExecutable, ABrokenBattleSceneExitsOneNamingTheFileAndTheField) {
  // The nested pairs read as {"units": {"Sword": {"capsule": "wide"}}}: text put at the path the
  // error message must name.
  field_.PatchScene({{"units", {{"Sword", {{"capsule", "wide"}}}}}});
  const sim_test::SimRun run = RunSim("--assets " + Quoted(field_.root()) + " --level 0 --json");
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("Level.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("units.Sword.capsule"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(SimulatorExecutable, BadArgumentsAndBrokenAssetsExitWithAMessage) {
  struct Case {
    const char* name;
    std::string args;
    // Rejected arguments exit with 2, assets that cannot be loaded with 1.
    int exitCode;
    const char* message;
  } cases[] = {
      {"an unknown policy", "--policy nobody", 2, "unknown policy 'nobody'"},
      {"a level past the table", "--level 99", 2, "outside the level table"},
      {"a negative level", "--level -1", 2, "--level"},
      {"an asset folder that is not there", "--assets /nonexistent/rc-assets", 1, "/nonexistent/rc-assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string args = c.args;
    // Rows without their own folder get the working battlefield, so only the argument under test
    // can cause the failure.
    if (args.find("--assets") == std::string::npos) args += " --assets " + Quoted(field_.root());
    const sim_test::SimRun run = RunSim(args);
    EXPECT_EQ(run.code, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "reports go to stdout only on success";
  }
}

}  // namespace
