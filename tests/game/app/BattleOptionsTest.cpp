// The battle's command-line options as a player types them: the stored level is played by
// default and kept between runs, --level picks one, and wrong values are usage errors with one
// clear line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/ChildProcess.h"
#include "../../support/TempFolder.h"
#include "../BattleHarness.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Runs the game headless as a child process and judges it by its exit code, its output and the
// profile it leaves on disk. Game puts the common arguments first and the test's own after them,
// with the data folder at "profile" under the test's temporary folder. Runs given the same folder
// therefore share stored values, and the tests open ridgecrown.db there afterwards to read the
// level.
rc::test::ProcessResult Game(const battle_test::BattleAssets& assets, const rc::test::TempFolder& data,
                             std::vector<std::string> args) {
  std::vector<std::string> all = {"--headless", "--assets", assets.root().string(), "--data-dir",
                                  (data / "profile").string()};
  all.insert(all.end(), args.begin(), args.end());
  return rc::test::ChildProcess::Run(RIDGECROWN_GAME_EXE, all);
}

TEST(BattleOptions, WrongValuesAreUsageErrorsNamingTheOption) {
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--autoplay", "genius"}, "--autoplay: no policy named 'genius'"},
      {{"--scenario", "huge-armies"}, "--scenario: no scenario named 'huge-armies'"},
      {{"--level", "3"}, "--level: levels go from 0 to 2, got 3"},
      {{"--scene", "Nowhere"}, "--scene: no scene named 'Nowhere'"},
  };
  // The cases share one data folder, so a level stored by any of them would show in the check
  // after the loop. Level 3 is the first value past the allowed 0 to 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    rc::test::ProcessResult r = Game(assets, data, c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // A refused --level leaves the stored level alone.
  auto store = rc::OpenSqliteStore((data / "profile" / "ridgecrown.db").string());
  // With 0 as the fallback this holds both for a store without a level and for one holding 0.
  EXPECT_EQ(store->GetInt("level", 0), 0);
}

TEST(BattleOptions, TheChosenLevelIsStoredAndPlayedAgainByDefault) {
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  rc::test::ProcessResult first =
      Game(assets, data, {"--level", "2", "--frames", "30", "--autoplay", "miners-swords", "--scenario", "full-armies"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // No --level this time, so the stored one has to serve.
  rc::test::ProcessResult again = Game(assets, data, {"--frames", "5", "--report-frame-times"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("frame-ms"), std::string::npos) << again.out;
  auto store = rc::OpenSqliteStore((data / "profile" / "ridgecrown.db").string());
  // The fallback of -1 cannot be mistaken for a stored level, so 2 proves the value was written
  // and outlived the second run.
  EXPECT_EQ(store->GetInt("level", -1), 2);
}

}  // namespace
