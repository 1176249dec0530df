// The controller's timers, one per purpose: reloads after failures wait longer each time, the
// "coming back from our own ad" mark clears 5 s after every way a full-screen ad ends, and
// ending one purpose's timer never ends another's.
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace rc;
using rc::test::AdsTest;
using rc::test::CallbackLog;

namespace {

// Steps frames through failing loads and through the different ends of an ad, and reads the
// controller's retry delays and its ResumeFromAds mark. Faults set on the house service decide how
// a load or a show goes wrong. Both retry delays double with each failure and return to their
// first value after a load that works. The mark goes up with the request and comes down by a timer
// in game time. The last tests cover the banner, removed ads and the controller's start.
TEST_F(AdsTest, InterstitialReloadsAfterFailuresWaitLongerEachTimeUpToAMinute) {
  // The -1 keeps loads failing until the test sets the count to 0; a positive count, as in the
  // banner test, stands for that many failures.
  StartAdsWithoutLaunchCard([](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialLoadFailures = -1; });
  int failures = 0;
  Subscription counted = service->interstitialAdLoadFailed.Subscribe([&](const AdError&) { ++failures; });
  Seconds(0.5);
  ads->LoadInterstitial();
  // Loads at 0.3 s, then after 1, 2, 4 and 8 s of waiting (each load takes 0.1 s): 5 in 16 s.
  Seconds(16.0);
  EXPECT_EQ(failures, 5) << "a service that fails at once must not be asked again at once";
  // This is the wait that follows the next failure, not the one now running. Five failures have
  // doubled it from 1 to 32, while the reload now pending is waiting 16 s.
  EXPECT_DOUBLE_EQ(ads->interstitialRetryDelay(), 32.0);
  Seconds(100.0);
  EXPECT_DOUBLE_EQ(ads->interstitialRetryDelay(), AdsManager::RETRY_MAX);

  // A load that works starts the waits over.
  service->faults.interstitialLoadFailures = 0;
  // A reload may have just begun its longest wait, so the limit has to be more than RETRY_MAX plus
  // the load itself.
  ASSERT_TRUE(RunUntil([&] { return service->IsInterstitialReady(); }, 70.0));
  EXPECT_DOUBLE_EQ(ads->interstitialRetryDelay(), AdsManager::INTERSTITIAL_RETRY_FIRST);
}

TEST_F(AdsTest, BannerReloadsBackOffFromHalfASecondAndSurviveOtherAdsEnding) {
  StartAdsWithoutLaunchCard([](HouseAdService& s, HouseAppOpenService&) { s.faults.bannerLoadFailures = 3; });
  WaitUntilReady();
  ads->LoadBanner();
  ads->ShowBanner();
  // The delay grows when the first load fails, so from here a banner retry is pending. That is the
  // state the interstitial's end must not disturb.
  ASSERT_TRUE(RunUntil([&] { return ads->bannerRetryDelay() > AdsManager::BANNER_RETRY_FIRST; }, 2.0));
  // An interstitial ends while the banner's retry waits: the retry goes on regardless.
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  CloseInterstitial();
  ASSERT_TRUE(RunUntil([&] { return service->bannerLoaded(); }, 10.0)) << "after 0.5, 1 and 2 s of waiting";
  // ShowBanner was called once, before the failures. The wish to show must therefore last through
  // the retries until a load succeeds.
  EXPECT_TRUE(service->banner()->shown());
  EXPECT_DOUBLE_EQ(ads->bannerRetryDelay(), AdsManager::BANNER_RETRY_FIRST);
}

struct Ending {
  const char* name;
  // Applied before the services start; null means that nothing goes wrong.
  std::function<void(HouseAdService&, HouseAppOpenService&)> faults;
  bool video;
  // Brings the ad to its end using the fixture's helpers, or by letting time pass when the fault
  // ends it.
  std::function<void(AdsTest&)> end;
};
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class ResumeFromAdsClears : public AdsTest, public ::testing::WithParamInterface<Ending> {};

// The mark must be up right after the request, even if the ad never opens. It is then checked on
// both sides of the limit: still up after the late reward window, and down once
// RESUME_FROM_ADS_SECONDS more have passed. The first check needs LATE_REWARD_SECONDS to stay
// clearly below those 5 s.
TEST_P(ResumeFromAdsClears, FiveSecondsOfGameTimeAfterTheAdEnds) {
  const Ending& c = GetParam();
  StartAdsWithoutLaunchCard(c.faults);
  WaitUntilReady();
  CallbackLog log;
  if (c.video) ads->ShowVideoReward(GameConstant::ADS_SPIN, {}, log.Do(), log.Track());
  else ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  c.end(*this);
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.1);
  EXPECT_FALSE(ads->IsFullScreenAdShowing());
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds) << "still within the 5 s";
  Seconds(AdsManager::RESUME_FROM_ADS_SECONDS);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

// Three rows end without the player closing anything: the watchdog gives up on an ad that never
// opens, a failed load ends a pending show, and a video fails to show.
INSTANTIATE_TEST_SUITE_P(
    Endings, ResumeFromAdsClears,
    ::testing::Values(
        Ending{"InterstitialClosed", nullptr, false, [](AdsTest& t) { t.CloseInterstitial(); }},
        Ending{"InterstitialNeverOpened",
               [](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialNeverOpens = true; }, false,
               [](AdsTest& t) { t.Seconds(AdsManager::WATCHDOG_SECONDS + 0.1); }},
        Ending{"InterstitialLoadFailedWhilePending",
               [](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialNeverOpens = true; }, false,
               [](AdsTest& t) {
                 // The interstitial never opens, so the show is still pending when this load
                 // fails. The fault is set before the load starts, and 0.3 s covers the 0.1 s the
                 // load takes.
                 t.service->faults.interstitialLoadFailures = 1;
                 t.ads->LoadInterstitial();
                 t.Seconds(0.3);
               }},
        Ending{"VideoWatched", nullptr, true, [](AdsTest& t) { t.WatchVideoToTheEnd(); }},
        Ending{"VideoClosedEarly", nullptr, true, [](AdsTest& t) { t.CloseVideoEarly(); }},
        Ending{"VideoShowFailed", [](HouseAdService& s, HouseAppOpenService&) { s.faults.rewardedShowFails = true; },
               true, [](AdsTest& t) { t.Seconds(0.2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// At time scale 0 the 6 s of frames add no game time, so the mark stays up. Back at scale 1, 5.1 s
// are enough to clear it.
TEST_F(AdsTest, TheMarkWaitsInGameTimeSoAStoppedBattleKeepsIt) {
  StartAdsWithoutLaunchCard();
  WaitUntilReady();
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  CloseInterstitial();
  Time::SetTimeScale(0.f);  // an end panel is open
  Seconds(AdsManager::RESUME_FROM_ADS_SECONDS + 1.0);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  Time::SetTimeScale(1.f);
  Seconds(AdsManager::RESUME_FROM_ADS_SECONDS + 0.1);
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

// ---- the banner and removed ads --------------------------------------------------------------

TEST_F(AdsTest, ABannerAskedForBeforeTheServiceIsReadyShowsOnceItIs) {
  StartAdsWithoutLaunchCard();
  ads->LoadBanner();
  ads->ShowBanner();
  EXPECT_FALSE(service->banner()->shown());
  ASSERT_TRUE(RunUntil([&] { return service->banner()->shown(); }, 3.0));
  EXPECT_TRUE(ads->IsBannerShown());
  const std::string first = service->banner()->feature().id;
  Seconds(rc::test::QuickSettings().bannerRotateSeconds + 0.1);
  EXPECT_NE(service->banner()->feature().id, first) << "the banner turns to the next feature";
}

TEST_F(AdsTest, RemovedAdsHideTheBannerAndInterstitialsButKeepVideos) {
  StartAdsWithoutLaunchCard();
  WaitUntilReady();
  ads->LoadBanner();
  ads->ShowBanner();
  ASSERT_TRUE(RunUntil([&] { return service->banner()->shown(); }, 3.0));

  MainModel::RemoveAds();  // the shop's purchase
  Frame();
  EXPECT_FALSE(service->banner()->shown()) << "removing ads hides the banner at once";
  ads->ShowBanner();
  Seconds(0.2);
  EXPECT_FALSE(service->banner()->shown());
  ads->HideBanner();  // hiding always works
  EXPECT_FALSE(service->banner()->shown());

  CallbackLog inter;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, inter.Do(), inter.Track());
  // No frame has run since the request, so the continuation is called inside ShowInterstitial when
  // ads are removed.
  EXPECT_EQ(inter.doCount, 1);
  EXPECT_FALSE(service->interstitial()->IsOpen());

  CallbackLog video;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_1000_GOLD, {}, video.Do(), video.Track());
  WatchVideoToTheEnd();
  Seconds(0.2);
  EXPECT_EQ(video.trackCount, 1);
  // The callbacks only count, so the gold is paid by the controller from the placement's name, on
  // top of a total that SetUp reset.
  EXPECT_EQ(MainModel::totalGold, 1000);
  EXPECT_EQ(PlayerPrefController::GetRemoveAds(), true) << "the setting is saved";
}

TEST_F(AdsTest, TheControllerStartsTheServiceWithTrackingAndFiveConsentFlagsOff) {
  StartAdsWithoutLaunchCard();
  EXPECT_TRUE(service->networkTracking());
  EXPECT_EQ(service->consentCount(), 5u);
  EXPECT_EQ(service->ConsentOf("house_banner_do_not_sell"), "false");
  // Tracking and consent are set before the first frame, while the service still needs 0.1 s to
  // become ready.
  EXPECT_FALSE(ads->initialized);
  ASSERT_TRUE(RunUntil([&] { return ads->initialized; }, 2.0));
  EXPECT_EQ(AdsManager::Create(nullptr), ads) << "one controller per run";
}

}  // namespace
