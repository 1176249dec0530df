// The callback contract of interstitials and rewarded videos, one row per way an ad can end:
// how often each callback runs and in which order, what is paid, and that the next ad can start.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/battle/BattlePause.h"

using namespace rc;
using rc::test::AdsTest;
using rc::test::CallbackLog;

namespace {

using Faults = std::function<void(HouseAdService&, HouseAppOpenService&)>;

// ---- interstitials -----------------------------------------------------------------------------

struct InterstitialEnding {
  // Also used as the name of the generated test, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // Applied by StartAdsWithoutLaunchCard; null leaves both services working normally.
  Faults faults;
  /// Before the request, after the services are ready (or not).
  std::function<void(AdsTest&)> before;
  /// After the request: how the ad ends.
  std::function<void(AdsTest&)> end;
  // How often the continuation and the tracking callback must have run by the end. The
  // continuation count is 1 in every row, since the game must go on however the ad ends; only the
  // "Closed" row tracks.
  int doCount, trackCount;
  bool cameUp;  ///< the card was on screen at some point
};
// gtest finds this by argument lookup and prints the row's name when a test fails, instead of the
// struct's raw bytes.
void PrintTo(const InterstitialEnding& c, std::ostream* os) { *os << c.name; }

// AdsTest is already a fixture, so only the parameter interface is added to it.
class InterstitialContract : public AdsTest, public ::testing::WithParamInterface<InterstitialEnding> {};

TEST_P(InterstitialContract, TheContinuationRunsOnceAndTrackingOnlyAfterAShownAd) {
  const InterstitialEnding& c = GetParam();
  StartAdsWithoutLaunchCard(c.faults);
  Seconds(0.5);
  // Asks for an ad and gives it half a second to load, so that a row with no ad on screen owes
  // this to its fault and not to a request made too early.
  ads->LoadInterstitial();
  Seconds(0.5);
  if (c.before) c.before(*this);
  CallbackLog log;
  bool cameUp = false;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  // Looks at the card on each frame, because a check at the end would find it closed again. The
  // first look comes before the first frame, as Frame runs in the loop's step expression.
  for (int i = 0; i < 20; ++i, Frame()) cameUp |= service->interstitial()->IsOpen();
  if (c.end) c.end(*this);
  // Goes on looking after the ending, so a card that came up late would still be caught in the
  // rows that expect none.
  for (int i = 0; i < 30; ++i, Frame()) cameUp |= service->interstitial()->IsOpen();

  EXPECT_EQ(log.doCount, c.doCount);
  EXPECT_EQ(log.trackCount, c.trackCount);
  // The order string is compared only for a tracked ad: the continuation must come before the
  // tracking.
  if (c.trackCount) {
    EXPECT_EQ(log.order, "do;track;");
  }
  EXPECT_EQ(cameUp, c.cameUp);
  EXPECT_FALSE(ads->IsFullScreenAdShowing());
  // Both stored callbacks have to be gone, or a later event for another ad could run them again.
  EXPECT_EQ(ads->m_interstitialDoAction, nullptr);
  EXPECT_EQ(ads->m_interstitialTrackingAction, nullptr);
  // A stray close afterwards runs nothing again.
  ads->OnInterstitialAdClosed();
  EXPECT_EQ(log.doCount, c.doCount);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, InterstitialContract,
    ::testing::Values(
        InterstitialEnding{"Closed", nullptr, nullptr, [](AdsTest& t) { t.CloseInterstitial(); }, 1, 1, true},
        InterstitialEnding{"NeverOpensSoTheWatchdogEndsIt",
                           [](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialNeverOpens = true; },
                           nullptr, [](AdsTest& t) { t.Seconds(AdsManager::WATCHDOG_SECONDS + 0.2); }, 1, 0, false},
        InterstitialEnding{"OnScreenWithoutItsOpenEventThenClosed",
                           [](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialNoOpenEvent = true; },
                           nullptr,
                           [](AdsTest& t) {
                             // By now the watchdog has run the continuation, although the card is
                             // on screen. The close that follows must not run it a second time,
                             // and nothing is tracked because the open event never came.
                             t.Seconds(AdsManager::WATCHDOG_SECONDS + 0.2);
                             t.CloseInterstitial();
                           },
                           1, 0, true},
        InterstitialEnding{"LoadFailureWhileItIsPending",
                           [](HouseAdService& s, HouseAppOpenService&) { s.faults.interstitialNeverOpens = true; },
                           nullptr,
                           [](AdsTest& t) {
                             // Set only now, after the earlier load succeeded and the show was
                             // requested, so the failure hits while that ad is still pending.
                             t.service->faults.interstitialLoadFailures = 1;
                             t.ads->LoadInterstitial();
                             t.Seconds(0.3);  // well before the watchdog
                             // Checked after 0.3 s, so it was the load failure that ended the
                             // pending ad, not the watchdog.
                             EXPECT_FALSE(t.ads->IsFullScreenAdShowing());
                           },
                           1, 0, false},
        InterstitialEnding{"ServiceNeverReady",
                           [](HouseAdService& s, HouseAppOpenService&) { s.faults.start = HouseAdFaults::Start::Never; },
                           nullptr, nullptr, 1, 0, false},
        InterstitialEnding{"NoFill", [](HouseAdService& s, HouseAppOpenService&) { s.SetFillRate(0.f); }, nullptr,
                           nullptr, 1, 0, false},
        InterstitialEnding{"AdsRemoved", nullptr, [](AdsTest&) { MainModel::removeAds = true; }, nullptr, 1, 0, false},
        InterstitialEnding{"BelowTheFirstLevelWithInterstitials", nullptr,
                           [](AdsTest&) { PlayerPrefController::SetLevel(0); }, nullptr, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AnInterstitialThatCannotShowContinuesAtOnceAndNeverAsksTheService) {
  StartAdsWithoutLaunchCard([](HouseAdService& s, HouseAppOpenService&) { s.faults.start = HouseAdFaults::Start::Never; });
  Seconds(0.5);
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_QUIT, log.Do(), log.Track());
  // No frame has passed since the call, so a deferred continuation would still count 0.
  EXPECT_EQ(log.doCount, 1) << "the continuation runs in the call itself";
  EXPECT_FALSE(ads->IsFullScreenAdShowing());
  EXPECT_EQ(Events("AD_REFUSED_QUIT"), 1);
  MainModel::removeAds = true;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_QUIT, log.Do(), log.Track());
  EXPECT_EQ(log.doCount, 2);
  // The count stays at 1 from the first call, while the continuation has run again.
  EXPECT_EQ(Events("AD_REFUSED_QUIT"), 1) << "removed ads are a choice, not a refusal";
}

// ---- rewarded videos ---------------------------------------------------------------------------

struct VideoEnding {
  const char* name;
  Faults faults;
  std::function<void(AdsTest&)> end;
  // Separate from `paid`, because a show that fails still runs the continuation once, though it
  // pays and tracks nothing. A video closed early runs neither.
  int doCount, trackCount;
  bool paid;
  // How many notices the player sees. A video that cannot be shown raises one; a video closed
  // early raises none.
  int notices;
};
void PrintTo(const VideoEnding& c, std::ostream* os) { *os << c.name; }

class VideoContract : public AdsTest, public ::testing::WithParamInterface<VideoEnding> {};

TEST_P(VideoContract, PaysAndCallsBackOnlyAsTheEndingAllows) {
  const VideoEnding& c = GetParam();
  StartAdsWithoutLaunchCard(c.faults);
  Seconds(1.0);
  // The payment is measured as a difference, so the check does not depend on the starting balance.
  const int gold = MainModel::totalGold;
  CallbackLog log;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_GOLD_IAP, {}, log.Do(), log.Track());
  if (c.end) c.end(*this);
  // A reward may be reported after the close, so the manager's waiting time has to run out before
  // the counts are final. Checking earlier would miss a late payment, or a wrong one.
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.5);

  EXPECT_EQ(log.doCount, c.doCount);
  EXPECT_EQ(log.trackCount, c.trackCount);
  if (c.trackCount) {
    EXPECT_EQ(log.order, "do;track;");
  }
  EXPECT_EQ(MainModel::totalGold - gold, c.paid ? int(MainModel::bonusGold) : 0);
  // Both events are tied to the payment: a failed show runs the continuation but must not count as
  // a watched ad.
  EXPECT_EQ(Events("TOTAL_WATCH_REWARD_ADS"), c.paid ? 1 : 0);
  EXPECT_EQ(Events("TOTAL_ADS"), c.paid ? 1 : 0);
  EXPECT_EQ(notices, c.notices);
  EXPECT_FALSE(ads->IsFullScreenAdShowing());
  EXPECT_EQ(ads->m_doAction, nullptr);
  EXPECT_EQ(ads->m_trackingAction, nullptr);
  // Late or repeated answers of the service change nothing.
  ads->RewardedVideoAdRewardedEvent(GameConstant::ADS_BONUS_GOLD_IAP);
  ads->RewardedVideoAdClosedEvent();
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.2);
  // The repeated reward and close, with another full wait, must neither call back nor pay a second
  // time. In the "WatchedToTheEnd" row the counts stay at 1 and the gold gained stays at one
  // bonus.
  EXPECT_EQ(log.doCount, c.doCount);
  EXPECT_EQ(MainModel::totalGold - gold, c.paid ? int(MainModel::bonusGold) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, VideoContract,
    ::testing::Values(
        VideoEnding{"WatchedToTheEnd", nullptr, [](AdsTest& t) { t.WatchVideoToTheEnd(); }, 1, 1, true, 0},
        VideoEnding{"RewardReportedAfterTheClose",
                    [](HouseAdService& s, HouseAppOpenService&) { s.faults.reward = HouseAdFaults::Reward::AfterClose; },
                    [](AdsTest& t) { t.WatchVideoToTheEnd(); }, 1, 1, true, 0},
        VideoEnding{"ClosedEarly", nullptr, [](AdsTest& t) { t.CloseVideoEarly(); }, 0, 0, false, 0},
        VideoEnding{"NoRewardEventAtAll",
                    [](HouseAdService& s, HouseAppOpenService&) { s.faults.reward = HouseAdFaults::Reward::Never; },
                    [](AdsTest& t) { t.WatchVideoToTheEnd(); }, 0, 0, false, 0},
        VideoEnding{"ShowFailed", [](HouseAdService& s, HouseAppOpenService&) { s.faults.rewardedShowFails = true; },
                    nullptr, 1, 0, false, 1},
        VideoEnding{"OnScreenWithoutItsOpenEvent",
                    [](HouseAdService& s, HouseAppOpenService&) { s.faults.rewardedNoOpenEvent = true; },
                    [](AdsTest& t) {
                      t.Seconds(AdsManager::WATCHDOG_SECONDS + 0.2);  // taken for a failed show
                      t.WatchVideoToTheEnd();                          // then watched: nothing more
                    },
                    1, 0, false, 0},
        VideoEnding{"ServiceNeverReady",
                    [](HouseAdService& s, HouseAppOpenService&) { s.faults.start = HouseAdFaults::Start::Never; },
                    nullptr, 0, 0, false, 1},
        VideoEnding{"NoFill", [](HouseAdService& s, HouseAppOpenService&) { s.SetFillRate(0.f); }, nullptr, 0, 0,
                    false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, KeepWatchingAfterTheWarningStillEarnsTheReward) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  CallbackLog log;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_1000_GOLD, {}, log.Do(), log.Track());
  HouseRewardedVideoView* v = service->rewardedVideo();
  // Waits for some progress so that closing counts as early. The 5 seconds are only a limit, and a
  // video that never starts fails here.
  ASSERT_TRUE(RunUntil([&] { return v->progress() > 0.2f; }, 5.0));
  // The first press does not close the video; it only brings up the warning.
  Press(v->closeButton());
  ASSERT_TRUE(v->confirmShown());
  const float at = v->progress();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(v->progress(), at) << "the video waits while the warning is up";
  Press(v->keepWatchingButton());
  EXPECT_FALSE(v->confirmShown());
  WatchVideoToTheEnd();
  Seconds(0.2);
  EXPECT_EQ(log.doCount, 1);
  // An absolute amount, so this relies on the fixture starting with no gold.
  EXPECT_EQ(MainModel::totalGold, 1000);
}

TEST_F(AdsTest, ASecondVideoWhileOneIsOnScreenOnlyRaisesTheNotice) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  CallbackLog first, second;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_1000_GOLD, {}, first.Do(), first.Track());
  // Gives the first video time to come up before the second request is made.
  Seconds(0.1);
  ads->ShowVideoReward(GameConstant::ADS_GET_KEY_TREASURE, {}, second.Do(), second.Track());
  EXPECT_EQ(notices, 1);
  // If the refused request replaced the current placement, finishing the first video would pay for
  // the wrong one.
  EXPECT_EQ(ads->m_currentAds, GameConstant::ADS_BONUS_1000_GOLD);
  WatchVideoToTheEnd();
  Seconds(0.2);
  EXPECT_EQ(first.doCount, 1);
  // The counts cannot be negative, so a sum of 0 means that neither callback ran.
  EXPECT_EQ(second.doCount + second.trackCount, 0);
  EXPECT_EQ(MainModel::keyTreasure, 0) << "the refused placement paid nothing";
}

// A video closed early used to keep its callbacks, and the next interstitial load failure (routine
// offline) ran them: a reward never earned, and the showing flag cleared under a video on screen.
TEST_F(AdsTest, AVideoClosedEarlyThenAnInterstitialLoadFailurePaysNothing) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  CallbackLog video;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_GOLD_IAP, {}, video.Do(), video.Track());
  CloseVideoEarly();
  // Lets the wait for a late reward run out first, so the load failure below meets a video that is
  // completely finished.
  Seconds(AdsManager::LATE_REWARD_SECONDS + 0.2);
  service->faults.interstitialLoadFailures = 1;
  ads->LoadInterstitial();
  Seconds(0.5);
  EXPECT_EQ(video.doCount + video.trackCount, 0);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(AdRequests::devRun, false);
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 0);
}

TEST_F(AdsTest, AnInterstitialLoadFailureBehindAVideoLeavesTheVideoShowing) {
  StartAdsWithoutLaunchCard();
  Seconds(1.0);
  CallbackLog video;
  ads->ShowVideoReward(GameConstant::ADS_BONUS_GOLD_IAP, {}, video.Do(), video.Track());
  Seconds(0.2);
  service->faults.interstitialLoadFailures = 1;
  ads->LoadInterstitial();
  Seconds(0.3);
  // The failed load belongs to an interstitial nobody is watching, so it must not clear the flag
  // that the video holds.
  EXPECT_TRUE(ads->IsFullScreenAdShowing());
  CallbackLog inter;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, inter.Do(), inter.Track());
  // Read before any further frame, so the refusal is immediate and does not wait for the video to
  // end.
  EXPECT_EQ(inter.doCount, 1) << "no interstitial over a video: the continuation runs at once";
  EXPECT_FALSE(service->interstitial()->IsOpen());
  WatchVideoToTheEnd();
  Seconds(0.2);
  // The video still calls back and pays once, so neither the failed load nor the refused
  // interstitial took its callbacks.
  EXPECT_EQ(video.doCount, 1);
  EXPECT_EQ(video.trackCount, 1);
  EXPECT_EQ(MainModel::totalGold, int(MainModel::bonusGold));
}

// ---- the game under a full-screen ad -----------------------------------------------------------

TEST_F(AdsTest, EveryFullScreenAdHoldsTheGameAndLowersTheMusicUntilItCloses) {
  // Starts with the launch card, unlike the other tests here, so that the third kind of
  // full-screen ad is covered as well.
  StartAds();
  ASSERT_TRUE(RunUntil([&] { return appOpen->view()->IsOpen(); }, 5.0)) << "the launch card";
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(GameController::isPause);
  EXPECT_TRUE(SoundManager::IsMusicLowered());
  // The card cannot be closed from the start, so the press has to wait until it can.
  ASSERT_TRUE(RunUntil([&] { return appOpen->view()->CanClose(); }, 5.0));
  Press(appOpen->view()->continueButton());
  // No frame runs between the press and these checks, so closing the card must release the game
  // within the press itself.
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(GameController::isPause);
  EXPECT_FALSE(SoundManager::IsMusicLowered());

  // An end panel had already stopped the battle: closing the ad leaves it stopped.
  WaitUntilReady();
  // A second, independent reason to stop. The game runs again only when no hold is left, so
  // closing the ad gives back the ad's share and this one keeps the time scale at 0.
  BattlePause::Hold endPanel = BattlePause::Take("end panel");
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, log.Do(), log.Track());
  Seconds(0.2);
  EXPECT_TRUE(SoundManager::IsMusicLowered());
  CloseInterstitial();
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(GameController::isPause);
  // The music comes back although the game is still stopped: it follows the ad, not the pause.
  EXPECT_FALSE(SoundManager::IsMusicLowered());

  // With the panel's hold gone, the video alone stops the game, which is why the time scale can
  // return to 1 after it.
  endPanel.Release();
  ads->ShowVideoReward(GameConstant::ADS_SPIN, {}, log.Do(), log.Track());
  Seconds(0.2);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(GameController::isPause);
  WatchVideoToTheEnd();
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(GameController::isPause);
}

}  // namespace
