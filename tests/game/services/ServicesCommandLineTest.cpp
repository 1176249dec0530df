// The services as a designer and a player meet them through the game itself: --print-settings
// against a local server and with it gone, a bad --remote-config, and the events a won battle
// leaves in events.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../support/ChildProcess.h"
#include "../../support/LoopbackServer.h"
#include "../../support/TempFolder.h"
#include "../BattleHarness.h"

namespace {

// Starts the real game executable without a window, on the test's own assets and data folder, and
// returns its exit code and both output streams. Passing the same `data` to two calls lets the
// second run find what the first one stored. The caller's arguments follow the fixed ones.
rc::test::ProcessResult Game(const battle_test::BattleAssets& assets, const rc::test::TempFolder& data,
                             std::vector<std::string> args) {
  std::vector<std::string> all = {"--headless", "--assets", assets.root().string(), "--data-dir", data.path().string()};
  all.insert(all.end(), args.begin(), args.end());
  return rc::test::ChildProcess::Run(RIDGECROWN_GAME_EXE, all);
}

TEST(ServicesCommandLine, PrintSettingsShowsTheServedValuesThenTheCachedOnesWhenTheServerIsGone) {
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  // Declared outside the block so that the address outlives the server and the second run can ask
  // for it again.
  std::string url;
  {
    rc::test::LoopbackServer server;
    server.ServeGet("/", R"({"FREE_SPIN_DURATION": 90, "WATCH_AD_GET_GOLD": "750", "LEVEL_TEST_LIST": "LEVEL_TEST_1",
                             "LEVEL_TEST_1": "1b"})");
    server.Start();
    url = server.Url("/");
    rc::test::ProcessResult served = Game(assets, data, {"--remote-config", url, "--print-settings"});
    // Checked before parsing, because parse throws on text that is not JSON and the child's own
    // error text would then be lost.
    ASSERT_EQ(served.exitCode, 0) << served.err;
    // The whole of standard output has to be one JSON document, so a log line printed there would
    // break this parse.
    nlohmann::json s = nlohmann::json::parse(served.out);
    EXPECT_EQ(s["freeSpinDuration"], 90);
    // Served as the text "750" and printed as a number.
    EXPECT_EQ(s["bonusGold"], 750);
    EXPECT_EQ(s["testLevels"], nlohmann::json({{"1", "1b"}}));
    EXPECT_EQ(s["showDragonDuration"], 120) << "a key the server leaves out keeps its default";
    EXPECT_EQ(s.size(), 20u) << "every field the remote configuration sets";
  }
  // The server was destroyed at the end of the block, so this fetch fails and 90 and 750 can only
  // come from the cache in `data`.
  rc::test::ProcessResult cached = Game(assets, data, {"--remote-config", url, "--print-settings"});
  ASSERT_EQ(cached.exitCode, 0) << cached.err;
  nlohmann::json c = nlohmann::json::parse(cached.out);
  EXPECT_EQ(c["freeSpinDuration"], 90);
  EXPECT_EQ(c["bonusGold"], 750);
  EXPECT_NE(cached.err.find(url), std::string::npos) << "the failed fetch is in the log: " << cached.err;
}

TEST(ServicesCommandLine, ARemoteConfigThatIsNeitherAUrlNorAFileIsAUsageError) {
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  // One value has a scheme that is not accepted, the other is a path where no file exists.
  for (const char* value : {"ftp://127.0.0.1/config", "no-such-file.json"}) {
    SCOPED_TRACE(value);
    rc::test::ProcessResult r = Game(assets, data, {"--remote-config", value, "--print-settings"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--remote-config: '" + std::string(value) + "' is neither"), std::string::npos) << r.err;
  }
}

TEST(ServicesCommandLine, AWonBattleOfLevelZeroLeavesItsEventsInEventsJsonl) {
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  rc::test::ProcessResult r =
      Game(assets, data, {"--level", "0", "--autoplay", "balanced", "--exit-on-battle-end", "--frames", "200000"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Read after the child has exited, so nothing is still being written to the file.
  std::ifstream in(data / "events.jsonl");
  std::vector<std::string> seen;
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    // Parameters are left out, so events that differ only in those look the same here.
    seen.push_back(j["service"].get<std::string>() + " " + j["name"].get<std::string>());
  }
  // Each entry only has to be present. Other events may come between them, and their order is not
  // tested here.
  for (const char* expected : {"analytics LEVEL_START_0", "attribution LEVEL_START_0", "analytics COMPLETE_LEVEL_0",
                               "attribution COMPLETE_LEVEL_0", "social COMPLETE_LEVEL_0"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
}

}  // namespace
