// Every rewarded placement and interstitial reason as its screen asks for it: each pays what its
// row says exactly once (after a real video, and at once in a development run), reports its own
// event once, and each interstitial shows only under its call site's conditions.
#include <gtest/gtest.h>

#include <cctype>

#include "AdsFixture.h"
#include "game/hud/InGameCanvas.h"

using namespace rc;
using rc::test::AdsTest;

namespace {

// What a placement changed.
struct Snapshot {
  // The order of these fields matters: operator- and Now() fill them by position, and the
  // designated initializers in the rows must follow it too. A new field in the middle means
  // changing both functions.
  int gold = 0, diamonds = 0, keys = 0, watched = 0, supports = 0, immortal = 0, calls = 0;
  bool x2 = false;
  // Counters are subtracted, but the flag is true only if it was switched on in between. Going
  // from 500 to 1500 gold gives 1000, while x2 set both before and after gives false.
  Snapshot operator-(const Snapshot& o) const {
    return {gold - o.gold,         diamonds - o.diamonds, keys - o.keys,   watched - o.watched,
            supports - o.supports, immortal - o.immortal, calls - o.calls, x2 && !o.x2};
  }
};

struct Placement {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest demands.
  const char* name;
  /// Makes the request; the screen's own callback adds to `calls`.
  std::function<void(int& calls)> request;
  // The placement's own event, counted apart from the TOTAL_ events that the placements share.
  const char* event;
  Snapshot paid;  ///< what one watched video changes
};
// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

// The rows are static and outlive this call, so the lambdas copy `inc` instead of referring to the
// local. Fields a row leaves out are zero, and the tests check those as well: a row with only
// `.calls = 1` also claims that gold, keys and the watch count stay put.
const std::vector<Placement>& Placements() {
  // Makes a callback that holds the counter by reference, so the counter must live until the ad
  // has ended. The fixture's calls_ does.
  auto inc = [](int& n) { return [&n] { ++n; }; };
  static const std::vector<Placement> rows = {
      {"X2LevelReward", [](int&) { AdRequests::X2LevelReward(); }, "WATCH_AD_WIN_X2", {.watched = 1, .x2 = true}},
      {"BonusGoldIap", [](int&) { AdRequests::BonusGoldIap(); }, "WATCH_AD_STORE_GOLD", {.gold = 500, .watched = 1}},
      {"Bonus1000Gold", [](int&) { AdRequests::Bonus1000Gold(); }, "WATCH_AD_1000_GOLD", {.gold = 1000, .watched = 1}},
      {"BonusDiamondIap", [](int&) { AdRequests::BonusDiamondIap(); }, "WATCH_AD_STORE_DIAMOND",
       {.diamonds = 7, .watched = 1}},
      {"BonusDiamondInGame", [](int&) { AdRequests::BonusDiamondInGame(); }, "WATCH_AD_INGAME_DIAMOND",
       {.diamonds = 5, .watched = 1}},
      {"SupportInGame", [inc](int& n) { AdRequests::SupportInGame(3, 2, inc(n)); }, "WATCH_AD_INGAME_TROOP",
       {.watched = 1, .supports = 1, .calls = 1}},
      {"GetKeyTreasure", [](int&) { AdRequests::GetKeyTreasure(); }, "WATCH_AD_GET_KEY_TREASURE",
       {.keys = 3, .watched = 1}},
      {"SkipUpgrade", [inc](int& n) { AdRequests::SkipUpgrade(inc(n)); }, "WATCH_AD_SKIP_UPGRADE",
       {.watched = 1, .calls = 1}},
      {"RenewDailyQuest", [inc](int& n) { AdRequests::RenewDailyQuest(inc(n)); }, "WATCH_AD_RENEW_DAILY_QUEST",
       {.calls = 1}},
      {"X2DailyQuestChest", [inc](int& n) { AdRequests::X2DailyQuestChest(inc(n)); }, "WATCH_AD_X2_DAILY_QUEST_CHEST",
       {.calls = 1}},
      {"Dragon", [inc](int& n) { AdRequests::Dragon(inc(n)); }, "WATCH_AD_DRAGON", {.calls = 1}},
      {"X2DailyGift", [inc](int& n) { AdRequests::X2DailyGift(inc(n)); }, "WATCH_AD_X2_DAILY_REWARD", {.calls = 1}},
      {"Spin", [inc](int& n) { AdRequests::Spin(inc(n)); }, "WATCH_AD_SPIN", {.calls = 1}},
      {"X2SpinReward", [inc](int& n) { AdRequests::X2SpinReward(inc(n)); }, "WATCH_AD_X2_LUCKY_SPIN", {.calls = 1}},
      {"GetImmortal", [inc](int& n) { AdRequests::GetImmortal(inc(n)); }, "WATCH_AD_IMMORTAL",
       {.immortal = 1, .calls = 1}},
  };
  return rows;
}

class PlacementTest : public AdsTest, public ::testing::WithParamInterface<Placement> {
 public:
  // The base SetUp resets MainModel, so the two bonuses have to be set after it. They are the 7
  // and 5 diamonds expected by the BonusDiamondIap and BonusDiamondInGame rows, and they differ so
  // that paying the wrong one shows up.
  void SetUp() override {
    AdsTest::SetUp();
    MainModel::bonusDiamond = 7;
    MainModel::bonusDiamondIngame = 5;
    Scene::CreateObject("Battle HUD")->AddComponent<InGameCanvas>();
    // The 3 and 2 are the arguments the SupportInGame row passes. Checking them here catches a
    // request that swaps or drops them, which the count alone would miss.
    bag_ += GameController::spawnSupportEvent().Subscribe([this](int type, int amount) {
      EXPECT_EQ(type, 3);
      EXPECT_EQ(amount, 2);
      ++supports_;
    });
    bag_ += MainController::getImmortalEvent.Subscribe([this] { ++immortal_; });
  }
  // The handlers capture this fixture, so they are unsubscribed before the base class takes the
  // scene and the models down.
  void TearDown() override {
    bag_.Clear();
    AdsTest::TearDown();
  }
  // Joins saved totals with the fixture's own counts of events and callbacks, so a single
  // subtraction covers everything a placement can change here.
  Snapshot Now() const {
    return {MainModel::totalGold, MainModel::totalDiamond, MainModel::keyTreasure,
            MainModel::playerIndex.watchAdTimeInDay, supports_, immortal_, calls_, GameController::x2Reward};
  }
  // Compares field by field so that a failure names the value that is off. A zero in `want` is a
  // real check that nothing was paid there.
  static void ExpectPaid(const Snapshot& d, const Snapshot& want) {
    EXPECT_EQ(d.gold, want.gold);
    EXPECT_EQ(d.diamonds, want.diamonds);
    EXPECT_EQ(d.keys, want.keys);
    EXPECT_EQ(d.watched, want.watched);
    EXPECT_EQ(d.supports, want.supports);
    EXPECT_EQ(d.immortal, want.immortal);
    EXPECT_EQ(d.calls, want.calls);
    EXPECT_EQ(d.x2, want.x2);
  }

  int calls_ = 0, supports_ = 0, immortal_ = 0;

 private:
  SubscriptionBag bag_;
};

// Takes a snapshot, requests, plays the video to its end and compares the difference with the row.
// The comparison comes only after the late reward window and one extra reward answer, so a second
// payment by either route would make the numbers too high.
TEST_P(PlacementTest, AWatchedVideoPaysItsRowOnce) {
  const Placement& p = GetParam();
  StartAdsWithoutLaunchCard();
  // With the quick settings the service is ready after 0.1 s and a load takes 0.1 s, so one second
  // is enough for a video to be there. Without the wait the request would find none to open.
  Seconds(1.0);
  const Snapshot before = Now();
  p.request(calls_);
  ASSERT_TRUE(service->rewardedVideo()->IsOpen());
  ExpectPaid(Now() - before, {});  // nothing before the end
  WatchVideoToTheEnd();
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.2);
  // m_currentAds still names the placement that has just ended, so the stray answer matches the
  // last request and cannot be dropped merely for carrying another name.
  ads->RewardedVideoAdRewardedEvent(ads->m_currentAds);  // a stray late answer pays nothing more
  Seconds(0.2);
  ExpectPaid(Now() - before, p.paid);
  EXPECT_EQ(Events(p.event), 1);
  EXPECT_EQ(Events("TOTAL_WATCH_REWARD_ADS"), 1);
  EXPECT_EQ(Events("TOTAL_ADS"), 1);
}

// Waits out the late reward window before comparing, because a reward paid after the close would
// otherwise go unseen.
TEST_P(PlacementTest, AVideoClosedEarlyPaysNothing) {
  const Placement& p = GetParam();
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  const Snapshot before = Now();
  p.request(calls_);
  CloseVideoEarly();
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.2);
  ExpectPaid(Now() - before, {});
  EXPECT_EQ(Events(p.event), 0);
  std::string early = "AD_CLOSED_EARLY_" + ads->m_currentAds;
  // The event carries the placement's name in capitals, so a name such as "ads_x" would be counted
  // as AD_CLOSED_EARLY_ADS_X. The lambda takes an unsigned char because std::toupper is undefined
  // for negative values.
  std::transform(early.begin(), early.end(), early.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  EXPECT_EQ(Events(early), 1);
}

// No frame runs between the request and the comparison, so the payment must happen inside the call
// itself. The same row applies as after a real video, including the watch count where the row has
// one.
TEST_P(PlacementTest, ADevelopmentRunPaysAtOnceWithoutAVideo) {
  const Placement& p = GetParam();
  AdRequests::devRun = true;
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  const Snapshot before = Now();
  p.request(calls_);
  ExpectPaid(Now() - before, p.paid);
  EXPECT_FALSE(service->rewardedVideo()->IsOpen());
  EXPECT_EQ(Events(p.event), 1);
  EXPECT_EQ(Events("TOTAL_ADS"), 0) << "no video was watched";
}

// Each of the 15 rows runs through the three tests above, which makes 45 tests; a new row in
// Placements() is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Rewarded, PlacementTest, ::testing::ValuesIn(Placements()),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is started, so there is no controller to ask. The offer must then tell the player, log
// the refusal and leave the callback alone, since running it would give the skip away for free.
TEST_F(AdsTest, WithoutAnyAdServiceAVideoOfferSaysNoVideo) {
  int calls = 0;
  AdRequests::SkipUpgrade([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Events("AD_REFUSED_ADS_SKIP_UPGRADE"), 1);
}

// SetUp stores today as the last day, so the test first clears it to get the refused case. The
// same call counts only once the stored day is today.
TEST_F(AdsTest, TheWatchCountWaitsForTheQuestScreensDay) {
  PlayerPrefController::SetLastDay(std::nullopt);  // the quest screen never opened: the day has passed
  AdRequests::WatchCount();
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 0);
  PlayerPrefController::SetLastDay(GameClock::Now());
  AdRequests::WatchCount();
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 1);
}

// ---- interstitial reasons ----------------------------------------------------------------------

struct Reason {
  const char* name;
  // Runs once the ads are ready and just before the request; null leaves the state from SetUp as
  // it is.
  std::function<void()> conditions;
  /// Makes the request; the continuation adds to `calls`.
  std::function<void(int& calls)> request;
  const char* event;  ///< the event after it was shown; null when none may show
};
void PrintTo(const Reason& c, std::ostream* os) { *os << c.name; }

class ReasonTest : public AdsTest, public ::testing::WithParamInterface<Reason> {};

// An interstitial is loaded before the conditions are applied, so when none opens the reason is
// the call site's rule and not a missing ad. A null event in the row means that nothing may show,
// and then TOTAL_ADS must stay at zero.
TEST_P(ReasonTest, ShowsOnlyUnderItsConditionsAndContinuesOnce) {
  const Reason& r = GetParam();
  StartAdsWithoutLaunchCard();
  WaitUntilReady();
  if (r.conditions) r.conditions();
  int calls = 0;
  r.request(calls);
  Seconds(0.2);
  const bool shown = service->interstitial()->IsOpen();
  EXPECT_EQ(shown, r.event != nullptr);
  if (shown) {
    EXPECT_EQ(calls, 0) << "the continuation waits for the close";
    CloseInterstitial();
    EXPECT_EQ(Events(r.event), 1);
    EXPECT_EQ(Events("TOTAL_ADS"), 1);
  } else {
    EXPECT_EQ(Events("TOTAL_ADS"), 0);
  }
  // Only an upper bound, because the CloseQuests rows take no continuation and leave the count at
  // 0. The exact count is checked for resuming in the last test of this file.
  EXPECT_LE(calls, 1);
}

// A function and not a local lambda, because the rows below are built at namespace scope from
// lambdas that capture nothing. Cont()(n) gives the callback that adds one to n.
auto Cont() {
  return [](int& n) { return [&n] { ++n; }; };
}

// Refused rows sit beside a shown one that differs in what is being tested. Resumes 1 and 2 show
// nothing while 3 and 4 do. With the shop's limit at 2, a purchase on visit 2 shows the ad, a
// purchase on visit 1 does not, and neither does visit 5 without a purchase.
INSTANTIATE_TEST_SUITE_P(
    Interstitial, ReasonTest,
    ::testing::Values(
        Reason{"NextLevel", nullptr, [](int& n) { AdRequests::NextLevel(Cont()(n)); }, "INTERSTITIAL_NEXT_LEVEL"},
        Reason{"NextLevelAfterADoubledReward", [] { GameController::x2Reward = true; },
               [](int& n) { AdRequests::NextLevel(Cont()(n)); }, nullptr},
        Reason{"Quit", nullptr, [](int& n) { AdRequests::Quit(Cont()(n)); }, "INTERSTITIAL_QUIT"},
        Reason{"QuitWhenHomeInterstitialsAreOff", [] { MainModel::showIntersAtHome = false; },
               [](int& n) { AdRequests::Quit(Cont()(n)); }, nullptr},
        Reason{"FirstResume", nullptr, [](int& n) { AdRequests::ResumeLevel(1, Cont()(n)); }, nullptr},
        Reason{"SecondResume", nullptr, [](int& n) { AdRequests::ResumeLevel(2, Cont()(n)); }, nullptr},
        Reason{"ThirdResume", nullptr, [](int& n) { AdRequests::ResumeLevel(3, Cont()(n)); },
               "INTERSTITIAL_RESUME_LEVEL"},
        Reason{"FourthResume", nullptr, [](int& n) { AdRequests::ResumeLevel(4, Cont()(n)); },
               "INTERSTITIAL_RESUME_LEVEL"},
        Reason{"ThirdResumeWithAdsRemoved", [] { MainModel::removeAds = true; },
               [](int& n) { AdRequests::ResumeLevel(3, Cont()(n)); }, nullptr},
        Reason{"Restart", nullptr, [](int& n) { AdRequests::RestartLevel(Cont()(n)); },
               "INTERSTITIAL_ADS_RESTART_LEVEL"},
        Reason{"RestartWithAdsRemoved", [] { MainModel::removeAds = true; },
               [](int& n) { AdRequests::RestartLevel(Cont()(n)); }, nullptr},
        Reason{"LeavingTheShopAfterBuying", [] { MainModel::interShopIngameDuration = 2; },
               [](int& n) { AdRequests::LeaveShopIngame(true, 2, Cont()(n)); },
               "INTERSTITIAL_INTERSTITIAL_SHOP_INGAME"},
        Reason{"LeavingTheShopWithoutBuying", [] { MainModel::interShopIngameDuration = 2; },
               [](int& n) { AdRequests::LeaveShopIngame(false, 5, Cont()(n)); }, nullptr},
        Reason{"LeavingTheShopTooFewVisits", [] { MainModel::interShopIngameDuration = 2; },
               [](int& n) { AdRequests::LeaveShopIngame(true, 1, Cont()(n)); }, nullptr},
        Reason{"LeavingTheShopInADevelopmentRun", [] { AdRequests::devRun = true; },
               [](int& n) { AdRequests::LeaveShopIngame(true, 9, Cont()(n)); }, nullptr},
        Reason{"ClosingQuestsAfterAClaim", nullptr, [](int&) { AdRequests::CloseQuests(true); },
               "INTERSTITIAL_CLAIM_QUEST"},
        Reason{"ClosingQuestsWithoutAClaim", nullptr, [](int&) { AdRequests::CloseQuests(false); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, EveryContinuationRunsOnceWhetherOrNotItsInterstitialShows) {
  StartAdsWithoutLaunchCard();
  WaitUntilReady();
  int resumed = 0;
  // Counters 1 and 2 call back inside the loop, which gives 2. Counter 3 opens the interstitial,
  // and its callback brings the count to 3 only after the close.
  for (int counter = 1; counter <= 3; ++counter) AdRequests::ResumeLevel(counter, [&] { ++resumed; });
  EXPECT_EQ(resumed, 2) << "the first two resume at once";
  CloseInterstitial();
  EXPECT_EQ(resumed, 3);
}

}  // namespace
