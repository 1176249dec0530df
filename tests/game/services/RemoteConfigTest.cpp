// The remote configuration from the player's side: what the model holds before, after a good
// fetch, after every kind of failure (a 500, a slow or hung server, malformed JSON), with values
// of the wrong kind, from a designer's file, and from the cache when the server is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../../support/LogCapture.h"
#include "../../support/LoopbackServer.h"
#include "../../support/TempFolder.h"
#include "engine/core/Scene.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/core/MainModel.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/ServiceClock.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// Each test runs against static state shared by the whole process, so the scene, the main-thread
// queue, the model and the reader are reset on both sides of it. Launch makes the service, hands
// it to RemoteConfig and adds the component; Frame then drives both until the parse is done. Tests
// that need a second launch call TearDown and SetUp by hand, which renews everything here except
// the folder.
class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    rc::MainThreadQueue::Clear();
    MainModel::ResetForTests();
    RemoteConfig::ResetForTests();
    // Starts the service clock at zero. Launch moves it on by `late`, so a time-out of seconds can
    // pass without the test waiting for it.
    ServiceClock::SetForTests(0.0);
  }
  void TearDown() override {
    rc::Scene::ResetForTests();
    service_.reset();
    RemoteConfig::ResetForTests();
    MainModel::ResetForTests();
    ServiceClock::SetForTests(std::nullopt);
    rc::MainThreadQueue::Clear();
  }

  // Every launch within a test gets the same cache path, because the folder lives as long as the
  // fixture object. That is what lets a second launch find what the first one stored.
  RemoteConfigSources Sources(const std::string& url, const fs::path& file = {}) {
    RemoteConfigSources s;
    s.url = url;
    s.file = file;
    s.cacheFile = folder / "remote-config-cache.json";
    return s;
  }

  // Makes the reader as the start-up does and runs frames until it has parsed. `late` is how
  // far the service clock jumps after the first frame (past the time-out, for a slow server).
  void Launch(const RemoteConfigSources& sources, double late = 0.0) {
    service_ = std::make_shared<RemoteConfigService>(sources);
    RemoteConfig::SetService(service_);
    rc::Scene::CreateObject("RemoteConfig")->AddComponent<RemoteConfig>();
    // One frame runs at the old time before the jump, so a fetch begun by then looks `late`
    // seconds old to the frames that follow.
    Frame();
    ServiceClock::AdvanceForTests(late);
    // The limit is on the real clock, since nothing in the loop moves the service clock. A parse
    // that never comes ends the loop after 20 seconds and fails below instead of hanging the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!RemoteConfig::IsParsed() && std::chrono::steady_clock::now() < giveUp) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT in a helper returns from Launch only; the test body carries on with its own
    // checks.
    ASSERT_TRUE(RemoteConfig::IsParsed());
  }
  void Frame() {
    rc::Scene::StepFrame(1.f / 60.f);
    // The service is given the service clock's time, not the frame's 1/60 s, so a jump of that
    // clock is noticed at the next tick.
    if (service_) service_->Tick(ServiceClock::Now());
  }
  // bonusDiamond and freeSpinDuration are 0 before the parse and 20 and 600 after it, so these two
  // show that the defaults were really applied. bonusGold is 500 both before and after and proves
  // nothing by itself.
  static void ExpectDefaults() {
    EXPECT_EQ(MainModel::bonusGold, 500);
    EXPECT_EQ(MainModel::bonusDiamond, 20);
    EXPECT_EQ(MainModel::freeSpinDuration, 600);
    EXPECT_EQ(MainModel::showDragonDuration, 120);
    EXPECT_EQ(MainModel::offerValueConfig, (Strings{"3333", "2222"}));
    EXPECT_TRUE(MainModel::testLevels.empty());
  }

  rc::test::TempFolder folder;
  std::shared_ptr<RemoteConfigService> service_;
};

TEST_F(RemoteConfigTest, BeforeTheParseTheModelHoldsItsInitialValuesAndWithoutAnySourceTheDefaults) {
  EXPECT_EQ(MainModel::bonusDiamond, 0);
  EXPECT_EQ(MainModel::bonusGold, 500);
  EXPECT_EQ(MainModel::freeSpinDuration, 0);
  EXPECT_TRUE(MainModel::offerValueConfig.empty());
  Launch(Sources(""));
  ExpectDefaults();
  // Comparing the dumped text pins the order of the twenty keys as well as their values. The keys
  // are not alphabetical, so moving a field in the output fails here.
  EXPECT_EQ(RemoteConfig::ModelSettings().dump(),
            R"({"levelShowInterstitial":1,"showIntersAtHome":true,"firstOpenToGame":true,"levelShowUpgrade":2,)"
            R"("bonusDiamond":20,"bonusGold":500,"showAdsDiamond":true,"bonusDiamondIngame":20,)"
            R"("offerValueConfig":["3333","2222"],"showTimeOffer":3600,"durationOffer":3600,"levelDropKeyTreasure":3,)"
            R"("levelShowAdTroop":0,"levelShowItems":0,"interShopIngameDuration":2,"levelShowDragon":2,)"
            R"("showDragonDuration":120,"enemyGoldBonus":10000,"freeSpinDuration":600,"testLevels":{}})");
}

TEST_F(RemoteConfigTest, ServedValuesReachTheModelAndKeysTheServerLeavesOutKeepTheirDefaults) {
  rc::test::LoopbackServer server;
  // The payload mixes real numbers and booleans with the same things sent as text. LEVEL_TEST_LIST
  // names LEVEL_TEST_12 twice and LEVEL_TEST_2 once, whose value is two spaces; what remains is
  // one entry, "12" to "12b", with the LEVEL_TEST_ prefix gone from the key.
  server.ServeGet("/config", R"({"WATCH_AD_GET_GOLD": 900, "FREE_SPIN_DURATION": "300", "SHOW_WATCH_AD_DIAMOND": false,
                                 "SHOW_INTERS_BACK_HOME": "false", "SPECIAL_OFFER_VALUE_CONFIG": "5000",
                                 "LEVEL_TEST_LIST": "LEVEL_TEST_12,LEVEL_TEST_2,LEVEL_TEST_12", "LEVEL_TEST_12": "12b",
                                 "LEVEL_TEST_2": "  "})");
  server.Start();
  Launch(Sources(server.Url("/config")));
  EXPECT_EQ(MainModel::bonusGold, 900);
  EXPECT_EQ(MainModel::freeSpinDuration, 300) << "a number sent as text";
  EXPECT_FALSE(MainModel::showAdsDiamond);
  EXPECT_FALSE(MainModel::showIntersAtHome);
  // WATCH_AD_GET_DIAMOND-style values are absent from the payload, so 20 is the default put in by
  // the parse, not the 0 the model began with.
  EXPECT_EQ(MainModel::bonusDiamond, 20);
  EXPECT_EQ(MainModel::offerValueConfig, Strings{"5000"});
  EXPECT_EQ(RemoteConfig::OfferValue(0), 5000);
  EXPECT_EQ(RemoteConfig::OfferValue(1), 2222) << "a short offer list falls back to the default's entry";
  EXPECT_EQ(MainModel::testLevels, (std::map<std::string, std::string>{{"12", "12b"}})) << "a blank test key adds nothing";
}

TEST_F(RemoteConfigTest, EveryFailedFetchEndsWithTheDefaultsAndTheParseStillRuns) {
  struct Case {
    const char* what;
    std::function<void(rc::test::LoopbackServer&)> serve;
    // Zero suits a failure that arrives by itself. 5.0 is for the two servers that are slow or
    // silent, where only the time-out can end the fetch.
    double late;
  } cases[] = {
      {"a 500", [](auto& s) { s.ServeGet("/config", "{}", 500); }, 0.0},
      {"malformed JSON", [](auto& s) { s.ServeGet("/config", R"({"WATCH_AD_GET_GOLD": 9)"); }, 0.0},
      {"not an object", [](auto& s) { s.ServeGet("/config", "[1, 2]"); }, 0.0},
      {"an answer past the time-out",
       [](auto& s) { s.ServeGet("/config", R"({"WATCH_AD_GET_GOLD": 9})", 200, std::chrono::milliseconds(1500)); }, 5.0},
      {"a server that never answers", [](auto& s) { s.HangGet("/config"); }, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp once, so each case first tears down and then sets up again. The
    // folder stays, so a case that wrongly cached its answer would spoil the defaults expected in
    // the next one.
    TearDown();
    SetUp();
    rc::test::LoopbackServer server;
    c.serve(server);
    server.Start();
    rc::test::LogCapture log;
    Launch(Sources(server.Url("/config")), c.late);
    ExpectDefaults();
    EXPECT_FALSE(log.Messages().empty()) << "the failure is logged";
    EXPECT_FALSE(service_->IsFetching());
    // Whatever the server still sends is dropped: the model keeps what was parsed.
    std::this_thread::sleep_for(std::chrono::milliseconds(c.late > 0 ? 1700 : 0));
    // For the late cases the pause of 1700 ms outlasts the server's delay of 1500 ms, so its
    // answer of 9 has had time to arrive. These frames would let the service take it, and the
    // value below would then be 9 instead of 500.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(service_->GetValue(RemoteConfig::WATCH_AD_GET_GOLD).AsLong(), 500);
    server.Release();
    service_.reset();
    RemoteConfig::SetService(nullptr);
  }
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongKindGiveTheDefaultWithOneWarningEach) {
  rc::test::LoopbackServer server;
  // Each value is wrong in its own way: words for a number, a fraction, 1e12 (past a 32-bit int),
  // a zero and a negative duration, a word that is no boolean, an array for a text list, an
  // integer too big for 64 bits, and an object for a test level.
  server.ServeGet("/config", R"({"WATCH_AD_GET_GOLD": "lots", "SHOW_INTER_AT_LEVEL": 2.5, "ENEMY_BONUS_GOLD": 1e12,
                                 "SHOW_DRAGON_DURATION": 0, "FREE_SPIN_DURATION": -600, "FIRST_OPEN_TO_GAME": "maybe",
                                 "SPECIAL_OFFER_VALUE_CONFIG": [1, 2], "LEVEL_SHOW_ITEMS": 99999999999999999999,
                                 "LEVEL_TEST_LIST": "LEVEL_TEST_1", "LEVEL_TEST_1": {"a": 1}})");
  server.Start();
  rc::test::LogCapture log;
  Launch(Sources(server.Url("/config")));
  ExpectDefaults();
  EXPECT_EQ(MainModel::levelShowInterstitial, 1);
  EXPECT_EQ(MainModel::enemyGoldBonus, 10000);
  EXPECT_TRUE(MainModel::firstOpenToGame);
  EXPECT_EQ(MainModel::levelShowItems, 0);
  const Strings warned = log.Messages();
  for (const char* key : {"WATCH_AD_GET_GOLD", "SHOW_INTER_AT_LEVEL", "ENEMY_BONUS_GOLD", "SHOW_DRAGON_DURATION",
                          "FREE_SPIN_DURATION", "FIRST_OPEN_TO_GAME", "SPECIAL_OFFER_VALUE_CONFIG", "LEVEL_SHOW_ITEMS",
                          "LEVEL_TEST_1"}) {
    int n = 0;
    // The comparison adds 1 for each matching message. The space before the key and the " is "
    // after it keep a key from matching inside a longer name. A count of 0 means the value was
    // dropped silently, 2 that it was reported twice.
    for (const std::string& w : warned) n += w.find(std::string(" ") + key + " is ") != std::string::npos;
    EXPECT_EQ(n, 1) << key;
  }
}

TEST_F(RemoteConfigTest, AFailedFetchActivatesTheLastActivatedValuesFromTheCache) {
  {
    rc::test::LoopbackServer server;
    server.ServeGet("/config", R"({"WATCH_AD_GET_GOLD": 777})");
    server.Start();
    Launch(Sources(server.Url("/config")));
    EXPECT_EQ(MainModel::bonusGold, 777);
  }
  service_.reset();  // waits for the cache to be written
  // Stops the test here if no cache was written, since the second launch would otherwise fail with
  // a less telling wrong value.
  ASSERT_TRUE(fs::exists(folder / "remote-config-cache.json"));

  // The next launch finds no server: the cached values, not the defaults.
  TearDown();
  SetUp();
  // This server does run, but its 500 makes the fetch fail at once, with no jump of the clock
  // needed.
  rc::test::LoopbackServer gone;
  gone.ServeGet("/config", "", 500);
  gone.Start();
  Launch(Sources(gone.Url("/config")));
  EXPECT_EQ(MainModel::bonusGold, 777);
  // The cache held only the gold value. SetUp put this field back to 0, so 600 shows that keys
  // missing from the cache still get their defaults.
  EXPECT_EQ(MainModel::freeSpinDuration, 600);
}

TEST_F(RemoteConfigTest, ADesignersFileStandsInForTheServerOrWhenTheServerFails) {
  // Both values differ from the defaults: the blank list must not turn into "3333","2222", and 5
  // must replace the 2 for the dragon level.
  const fs::path file = folder.Write("remote-config.json", R"({"SPECIAL_OFFER_VALUE_CONFIG": " ", "LEVEL_SHOW_DRAGON": 5})");
  struct Case {
    const char* what;
    bool withFailingServer;
  } cases[] = {{"the file alone", false}, {"after a 500", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    rc::test::LoopbackServer server;
    server.ServeGet("/config", "{}", 500);
    server.Start();
    // In the first case no server address is passed although the server is running, so the values
    // can only come from the file.
    Launch(Sources(c.withFailingServer ? server.Url("/config") : "", file));
    EXPECT_TRUE(MainModel::offerValueConfig.empty()) << "a blank offer list is an empty list";
    EXPECT_EQ(MainModel::levelShowDragon, 5);
    service_.reset();
  }
}

TEST(RemoteConfigText, TextListsSplitAtEveryCommaWithoutTrimming) {
  EXPECT_EQ(RemoteConfig::TextList("3333,2222"), (Strings{"3333", "2222"}));
  // Spaces stay part of the entries, and the trailing comma produces an empty third one.
  EXPECT_EQ(RemoteConfig::TextList(" a, b,"), (Strings{" a", " b", ""}));
  // Text of nothing but white space is the exception to plain splitting: it gives no entries, not
  // one blank entry.
  EXPECT_EQ(RemoteConfig::TextList("  \t"), Strings{});
  EXPECT_EQ(RemoteConfig::TextList(""), Strings{});
}

}  // namespace
