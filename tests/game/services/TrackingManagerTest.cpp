// The event names the game reports and the services each one reaches: numbered level events up
// to level 35 (zombie days up to 49), the "game_level" events always, plain events to analytics
// and attribution, and upper-cased reasons and tutorial steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/services/AnalyticsLog.h"
#include "game/services/TrackingManager.h"

namespace {

// "service name params" per event, in the order sent.
std::vector<std::string> Sent() {
  // An event without parameters becomes two words, such as "analytics TOTAL_ADS". One with
  // parameters ends in compact JSON, as in "analytics LEVEL_START {"game_level":35}", where a
  // number and a quoted number stay distinct.
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : AnalyticsLog::events())
    out.push_back(e.service + " " + e.name + (e.params.empty() ? "" : " " + e.params.dump()));
  return out;
}

// The event log is static and would carry events over from one test to the next, so it is emptied
// before and after each.
class TrackingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TrackingManager::ResetForTests();
    AnalyticsLog::ResetForTests();
  }
  void TearDown() override { AnalyticsLog::ResetForTests(); }
};

using Strings = std::vector<std::string>;

// The rows sit on both sides of each limit. Starting level 35 sends four events: the numbered name
// to two services, then the general name with the level to the same two. Level 36 sends only the
// last two.
TEST_F(TrackingManagerTest, LevelEventsAreNumberedUpToTheirLimitsAndCarryTheLevelAlways) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the senders are static and take just the level.
    void (*send)(int);
    int level;
    // The spellings are deliberate data and not uniform: analytics gets LEVEL_START with the
    // number 35, attribution gets LEVEL_START_ with the text "35". Completed levels also go to
    // "social", where a zombie day has no ZOMBIE in its name (COMPLETE_LEVEL_49), while a failed
    // zombie day sends nothing there.
    Strings expected;
  } cases[] = {
      {"start 35", TrackingManager::StartLevel, 35,
       {"analytics LEVEL_START_35", "attribution LEVEL_START_35", R"(analytics LEVEL_START {"game_level":35})",
        R"(attribution LEVEL_START_ {"game_level":"35"})"}},
      {"start 36", TrackingManager::StartLevel, 36,
       {R"(analytics LEVEL_START {"game_level":36})", R"(attribution LEVEL_START_ {"game_level":"36"})"}},
      {"complete 0", TrackingManager::CompleteLevel, 0,
       {"analytics COMPLETE_LEVEL_0", "social COMPLETE_LEVEL_0", "attribution COMPLETE_LEVEL_0",
        R"(analytics COMPLETE_LEVEL {"game_level":0})", R"(attribution COMPLETE_LEVEL {"game_level":"0"})"}},
      {"complete 36", TrackingManager::CompleteLevel, 36,
       {R"(analytics COMPLETE_LEVEL {"game_level":36})", R"(attribution COMPLETE_LEVEL {"game_level":"36"})"}},
      {"restart 3", TrackingManager::RestartLevel, 3,
       {"analytics RESTART_LEVEL_3", "attribution RESTART_LEVEL_3", R"(analytics RESTART_LEVEL_ {"game_level":3})",
        R"(attribution RESTART_LEVEL_ {"game_level":"3"})"}},
      {"fail 36", TrackingManager::FailLevel, 36,
       {R"(analytics FAIL_LEVEL_ {"game_level":36})", R"(attribution FAIL_LEVEL_ {"game_level":"36"})"}},
      {"zombie day 49", TrackingManager::CompleteLevelZombie, 49,
       {"analytics COMPLETE_LEVEL_ZOMBIE_49", "attribution COMPLETE_LEVEL_ZOMBIE_49", "social COMPLETE_LEVEL_49",
        R"(analytics COMPLETE_LEVEL_ZOMBIE_ {"game_level":49})",
        R"(attribution COMPLETE_LEVEL_ZOMBIE_ {"game_level":"49"})"}},
      {"zombie day 50", TrackingManager::CompleteLevelZombie, 50,
       {R"(analytics COMPLETE_LEVEL_ZOMBIE_ {"game_level":50})",
        R"(attribution COMPLETE_LEVEL_ZOMBIE_ {"game_level":"50"})"}},
      {"zombie fail 49", TrackingManager::FailLevelZombie, 49,
       {"analytics FAIL_LEVEL_ZOMBIE_49", "attribution FAIL_LEVEL_ZOMBIE_49",
        R"(analytics FAIL_LEVEL_ZOMBIE_ {"game_level":49})", R"(attribution FAIL_LEVEL_ZOMBIE_ {"game_level":"49"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each row: without it the events of earlier rows would stand in front of the
    // expected ones.
    AnalyticsLog::ResetForTests();
    c.send(c.level);
    // Compares the full list, so an extra event, a missing one or a changed order fails as much as
    // a wrong name.
    EXPECT_EQ(Sent(), c.expected);
  }
}

TEST_F(TrackingManagerTest, PlainEventsGoToAnalyticsAndAttributionWithoutParameters) {
  struct Case {
    void (*send)();
    // Written out because the name cannot be derived from the function: TotalWatchAds sends
    // TOTAL_ADS and LoseWithoutMiner sends NO_BUY_MINER_LOSE. Renaming a function must leave these
    // strings alone.
    const char* name;
  } cases[] = {
      {TrackingManager::TotalWatchRewardAds, "TOTAL_WATCH_REWARD_ADS"},
      {TrackingManager::TotalWatchAds, "TOTAL_ADS"},
      {TrackingManager::WatchAdsIngameDiamond, "WATCH_AD_INGAME_DIAMOND"},
      {TrackingManager::WatchAdsIngameTroop, "WATCH_AD_INGAME_TROOP"},
      {TrackingManager::WatchAdsWinX2, "WATCH_AD_WIN_X2"},
      {TrackingManager::WatchAdsIAPDiamond, "WATCH_AD_STORE_DIAMOND"},
      {TrackingManager::WatchAdsIAPGold, "WATCH_AD_STORE_GOLD"},
      {TrackingManager::WatchAdsGetKeyTreasure, "WATCH_AD_GET_KEY_TREASURE"},
      {TrackingManager::WatchAds1000Gold, "WATCH_AD_1000_GOLD"},
      {TrackingManager::WatchAdsSkipUpgrade, "WATCH_AD_SKIP_UPGRADE"},
      {TrackingManager::WatchAdsRenewDailyQuest, "WATCH_AD_RENEW_DAILY_QUEST"},
      {TrackingManager::WatchAdsX2DailyQuestChest, "WATCH_AD_X2_DAILY_QUEST_CHEST"},
      {TrackingManager::WatchAdsX2DailyReward, "WATCH_AD_X2_DAILY_REWARD"},
      {TrackingManager::WatchAdsX2LuckySpin, "WATCH_AD_X2_LUCKY_SPIN"},
      {TrackingManager::WatchAdsSpin, "WATCH_AD_SPIN"},
      {TrackingManager::WatchAdsDragon, "WATCH_AD_DRAGON"},
      {TrackingManager::WatchAdsImmortal, "WATCH_AD_IMMORTAL"},
      {TrackingManager::UpgradeCounter, "UPGRADE_COUNTER"},
      {TrackingManager::LoseWithoutMiner, "NO_BUY_MINER_LOSE"},
      {TrackingManager::InAppReview, "IN_APP_REVIEW_IMPRESSION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsLog::ResetForTests();
    c.send();
    // Exactly two events, analytics first. A parameter would lengthen the text and fail the
    // comparison.
    EXPECT_EQ(Sent(), (Strings{std::string("analytics ") + c.name, std::string("attribution ") + c.name}));
  }
}

// The INTERSTITIAL_ prefix is added without looking at the reason, so one that already has it ends
// up with it twice. In the last row the two bytes C3 A9 pass through unchanged between upper-cased
// letters. Its literal is split after \xA9 because the following "fa" would otherwise be read as
// more hex digits.
TEST_F(TrackingManagerTest, ReasonsAndStepsAreUpperCasedInAsciiOnly) {
  struct Case {
    // std::function, since each row binds its own arguments and the two senders have different
    // signatures.
    std::function<void()> send;
    std::string name;
  } cases[] = {
      {[] { TrackingManager::ShowInterstitial("ads_restart_level"); }, "INTERSTITIAL_ADS_RESTART_LEVEL"},
      {[] { TrackingManager::ShowInterstitial("INTERSTITIAL_SHOP_INGAME"); }, "INTERSTITIAL_INTERSTITIAL_SHOP_INGAME"},
      {[] { TrackingManager::PlayerDoStep("first_drag", 0); }, "TUT_LV_0_FIRST_DRAG"},
      {[] { TrackingManager::PlayerDoStep("press_btn_sword_2", 1); }, "TUT_LV_1_PRESS_BTN_SWORD_2"},
      // Bytes outside ASCII stay as they are, whatever the locale would do with them.
      {[] { TrackingManager::ShowInterstitial("d\xC3\xA9""faite"); }, "INTERSTITIAL_D\xC3\xA9""FAITE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsLog::ResetForTests();
    c.send();
    EXPECT_EQ(Sent(), (Strings{"analytics " + c.name, "attribution " + c.name}));
  }
}

}  // namespace
