// App-open ads: the launch card, the tier order, the four-hour life of a loaded ad, and when
// coming back to the app shows one (never right after the game's own ad, never over another).
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace rc;
using rc::test::AdsTest;
using rc::test::CallbackLog;

namespace {

using Manager = AppOpenAdManager;

// Minimises and restores the window, as the platform reports it.
void MinimiseAndRestore(AdsTest& t) {
  // A frame runs after each change, so the pause and the return reach the ads code separately, and
  // both have been handled before the caller's next check.
  AppLifecycle::SetPaused(true);
  t.Frame();
  AppLifecycle::SetPaused(false);
  t.Frame();
}

// Follows one ad from launch to replacement: the first load opens the card by itself, closing it
// clears isShowingAd, and the ad loaded next only waits for a return to the app.
TEST_F(AdsTest, TheLaunchCardShowsOnceTheFirstAdLoadsAndAnotherLoadsAfterIt) {
  StartAds();
  Manager& m = Manager::Instance();
  ASSERT_TRUE(RunUntil([&] { return appOpen->view()->IsOpen(); }, 5.0));
  EXPECT_TRUE(m.showFirstOpen);
  Seconds(0.1);
  EXPECT_TRUE(m.isShowingAd);
  // The card is open before it may be closed, so the button is pressed only after CanClose turns
  // true.
  ASSERT_TRUE(RunUntil([&] { return appOpen->view()->CanClose(); }, 5.0));
  Press(appOpen->view()->continueButton());
  Seconds(0.1);
  EXPECT_FALSE(m.isShowingAd);
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0)) << "a new one loads for the next return";
  // One request was for the launch card and one for its replacement; a third would mean loading
  // goes on while an ad is already waiting.
  EXPECT_EQ(appOpen->requests().size(), 2u);
  EXPECT_FALSE(appOpen->view()->IsOpen()) << "only the first load is shown by itself";
}

TEST_F(AdsTest, WithoutTheLaunchSettingNoCardShowsAtLaunch) {
  StartAdsWithoutLaunchCard();
  ASSERT_TRUE(RunUntil([&] { return Manager::Instance().IsAdAvailable(); }, 5.0));
  // An available ad is not yet proof, so a further second gives an unwanted card time to open.
  Seconds(1.0);
  EXPECT_FALSE(appOpen->view()->IsOpen());
}

struct Tiers {
  const char* name;
  // Indexed from zero, so fails[0] makes tier 1 fail, while tried and AdUnitOfTier count from one.
  std::array<bool, 3> fails;
  std::vector<int> tried;  ///< the tiers asked, in order
  bool loaded;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const Tiers& c, std::ostream* os) { *os << c.name; }

class AppOpenTiers : public AdsTest, public ::testing::WithParamInterface<Tiers> {};

TEST_P(AppOpenTiers, TriesTheNextTierAfterAFailureAndStartsOverAfterwards) {
  const Tiers& c = GetParam();
  // The faults are set in the start callback because they have to act on the very first request.
  StartAdsWithoutLaunchCard([&](HouseAdService&, HouseAppOpenService& a) { a.faults.appOpenTierFails = c.fails; });
  // A fixed wait, since the case where all tiers fail has no ad to wait for; it also leaves time
  // for an unwanted further request to show up in tried.
  Seconds(3.0);
  Manager& m = Manager::Instance();
  std::vector<int> tried;
  // The service records unit names, so each is turned back into its tier number. The three units
  // must differ, or one request would be counted for two tiers.
  for (const std::string& unit : appOpen->requests())
    for (int tier = 1; tier <= 3; ++tier)
      if (unit == m.AdUnitOfTier(tier)) tried.push_back(tier);
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(m.ad != nullptr, c.loaded);
  // The index is back at 1 after a success and after a complete failure alike, so the next load
  // begins with the first tier.
  EXPECT_EQ(m.tierIndex, 1);
  EXPECT_FALSE(m.IsLoading());
}

// The last argument builds the test names, which GoogleTest requires to be unique and free of
// spaces and punctuation. FirstTwoFail and AllFailAndItStops ask the same three tiers and differ
// only in whether an ad is left at the end.
INSTANTIATE_TEST_SUITE_P(Order, AppOpenTiers,
                         ::testing::Values(Tiers{"FirstTierLoads", {false, false, false}, {1}, true},
                                           Tiers{"FirstFails", {true, false, false}, {1, 2}, true},
                                           Tiers{"FirstTwoFail", {true, true, false}, {1, 2, 3}, true},
                                           Tiers{"AllFailAndItStops", {true, true, true}, {1, 2, 3}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ALoadedAdLivesFourHoursAndAStaleOneMakesWayForAFreshOne) {
  const DateTime loaded{2030, 5, 1, 9, 0, 0};
  // The clock is set before the ads start, so the load is stamped with exactly this time and the
  // limits below can be tested to the second.
  GameClock::SetNowForTests(loaded);
  StartAdsWithoutLaunchCard();
  Manager& m = Manager::Instance();
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0));
  EXPECT_EQ(*m.loadTime, loaded);

  // The end of the lifetime is exclusive: an ad loaded at 9:00:00 is still good at 12:59:59 and
  // stale at 13:00:00.
  GameClock::SetNowForTests(loaded.AddSeconds(Manager::AD_LIFETIME_SECONDS - 1));
  EXPECT_TRUE(m.IsAdAvailable());
  GameClock::SetNowForTests(loaded.AddSeconds(Manager::AD_LIFETIME_SECONDS));
  EXPECT_FALSE(m.IsAdAvailable());

  MinimiseAndRestore(*this);
  Seconds(0.2);
  EXPECT_FALSE(appOpen->view()->IsOpen()) << "a four-hour-old ad is not shown";
  // Either state passes, because the load that the return set off may or may not have finished
  // within 0.2 s.
  EXPECT_TRUE(m.IsLoading() || m.IsAdAvailable()) << "a fresh one is on its way";
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0));
  MinimiseAndRestore(*this);
  EXPECT_TRUE(appOpen->view()->IsOpen());
}

TEST_F(AdsTest, ComingBackShowsACardButNotJustAfterTheGamesOwnAd) {
  StartAdsWithoutLaunchCard();
  WaitUntilReady();
  Manager& m = Manager::Instance();
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0));

  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  // The flag is up as soon as the interstitial is shown, not only once it closes.
  EXPECT_TRUE(Manager::ResumeFromAds);
  CloseInterstitial();
  MinimiseAndRestore(*this);
  EXPECT_FALSE(appOpen->view()->IsOpen()) << "back from the interstitial, within 5 s of its close";
  // The flag drops by itself after this time; the extra 0.2 s keeps the check clear of the
  // boundary.
  Seconds(AdsManager::RESUME_FROM_ADS_SECONDS + 0.2);
  EXPECT_FALSE(Manager::ResumeFromAds);
  MinimiseAndRestore(*this);
  EXPECT_TRUE(appOpen->view()->IsOpen());
  EXPECT_TRUE(service->paused() == false);
}

TEST_F(AdsTest, NoCardCoversARewardedVideoAndNoVideoStartsUnderACard) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  Manager& m = Manager::Instance();
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0));
  CallbackLog log;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_1000_GOLD, {}, log.Do(), log.Track());
  Manager::ResumeFromAds = false;  // as if its 5 s had long passed: only the showing video guards it
  // Written out instead of calling MinimiseAndRestore, so that the service's pause can be checked
  // between the two halves.
  AppLifecycle::SetPaused(true);
  Frame();
  EXPECT_TRUE(service->paused());
  AppLifecycle::SetPaused(false);
  Frame();
  EXPECT_FALSE(appOpen->view()->IsOpen());
  WatchVideoToTheEnd();
  Seconds(0.2);
  EXPECT_EQ(log.doCount, 1);

  // The video that just ended holds back the card as an interstitial does, so its time must pass
  // before a return can show one.
  Seconds(AdsManager::RESUME_FROM_ADS_SECONDS + 0.2);
  MinimiseAndRestore(*this);
  ASSERT_TRUE(appOpen->view()->IsOpen());
  // Both calls share this log, so the single count shows that the refused video ran no
  // continuation of its own.
  CallbackLog under;
  ads->ShowVideoReward(GameConstant::ADS_SPIN, {}, under.Do(), under.Track());
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_QUIT, under.Do(), under.Track());
  EXPECT_FALSE(service->rewardedVideo()->IsOpen());
  EXPECT_FALSE(service->interstitial()->IsOpen());
  EXPECT_EQ(under.doCount, 1) << "the interstitial's continuation ran at once";
}

TEST_F(AdsTest, AVideoPausesWhileTheAppIsInTheBackground) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  CallbackLog log;
  ads->ShowVideoReward(GameConstant::ADS_SPIN, {}, log.Do(), log.Track());
  Seconds(0.3);
  AppLifecycle::SetPaused(true);
  Frame();
  // Read after a frame in the background, so the value compared below was taken with the video
  // already stopped.
  const float at = service->rewardedVideo()->progress();
  Seconds(2.0);
  EXPECT_FLOAT_EQ(service->rewardedVideo()->progress(), at);
  AppLifecycle::SetPaused(false);
  WatchVideoToTheEnd();
  Seconds(0.2);
  EXPECT_EQ(log.trackCount, 1);
}

TEST_F(AdsTest, ACardThatFailsToPresentIsReplacedAndTheSettingOffShowsNone) {
  StartAdsWithoutLaunchCard([](HouseAdService&, HouseAppOpenService& a) { a.faults.appOpenPresentFails = true; });
  Manager& m = Manager::Instance();
  ASSERT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0));
  MinimiseAndRestore(*this);
  Seconds(0.1);
  EXPECT_FALSE(appOpen->view()->IsOpen());
  EXPECT_FALSE(m.IsShowing());
  EXPECT_TRUE(RunUntil([&] { return m.IsAdAvailable(); }, 5.0)) << "another is loaded";
  EXPECT_EQ(appOpen->requests().size(), 2u);

  // With the fault cleared and a replacement loaded, only the setting can keep the card away.
  appOpen->faults.appOpenPresentFails = false;
  Manager::ConfigResumeApp = false;
  MinimiseAndRestore(*this);
  EXPECT_FALSE(appOpen->view()->IsOpen());
}

TEST_F(AdsTest, WhileTheServiceHasNotStartedNothingIsRequested) {
  StartAds([](HouseAdService&, HouseAppOpenService& a) { a.faults.start = HouseAdFaults::Start::Late; });
  Seconds(2.0);
  EXPECT_TRUE(appOpen->requests().empty());
  // The limit is longer than the 5 s used elsewhere because the service's own late start comes
  // before the load.
  ASSERT_TRUE(RunUntil([&] { return appOpen->view()->IsOpen(); }, 15.0)) << "a late start still shows the launch card";
}

}  // namespace
