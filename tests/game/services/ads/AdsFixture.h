#pragma once
// The game's own ad services on a clean, headless scene with quick timings: the mediation and
// app-open services, the controller over them, a memory profile at a level that allows
// interstitials, and helpers that step real time, press the screens' buttons and count what the
// callbacks did.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../../../engine/UiTestSupport.h"
#include "engine/app/AppLifecycle.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/app/SoundManager.h"
#include "game/battle/GameController.h"
#include "game/core/GameClock.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/TrackingManager.h"
#include "game/services/ads/AdRequests.h"
#include "game/services/ads/AdScreenHold.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AppOpenAdLauncher.h"
#include "game/services/ads/AppOpenAdManager.h"
#include "game/services/ads/HouseAdService.h"
#include "game/services/ads/HouseAppOpenService.h"
#include "game/services/ads/HouseAppOpenView.h"
#include "game/services/ads/HouseBannerView.h"
#include "game/services/ads/HouseInterstitialView.h"
#include "game/services/ads/HouseRewardedVideoView.h"

namespace rc::test {

/// What one ad request's callbacks did, in order ("do", "track").
struct CallbackLog {
  std::string order;
  int doCount = 0, trackCount = 0;
  GameConstant::GameCallback Do() {
    return [this] {
      ++doCount;
      order += "do;";
    };
  }
  GameConstant::GameCallback Track() {
    return [this] {
      ++trackCount;
      order += "track;";
    };
  }
};

inline HouseAdCatalog ShippedCatalog() {
  const std::string file = std::string(RIDGECROWN_SOURCE_ASSETS) + "/" + HouseAdCatalog::FILE;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  Json j = Assets::Parse(text.str(), file);
  return HouseAdCatalog::FromJson(JsonReader(j, file));
}

/// Quick timings: ready after 0.1 s, loads in 0.1 s, close buttons after 0.5 s, 1 s videos.
inline HouseAdSettings QuickSettings() {
  HouseAdSettings s;
  s.initSeconds = 0.1f;
  s.loadSeconds = 0.1f;
  s.rewardedRetrySeconds = 1.f;
  s.interstitialCloseDelay = 0.5f;
  s.appOpenCloseDelay = 0.5f;
  s.videoSeconds = 1.f;
  s.bannerRotateSeconds = 2.f;
  return s;
}

class AdsTest : public UiFixture {
 public:
  using UiFixture::Frame;
  void SetUp() override {
    UiFixture::SetUp();
    Time::ResetForTests();
    MainModel::ResetForTests();
    MainModel::LoadPlayerValues();
    AnalyticsLog::ResetForTests();
    TrackingManager::ResetForTests();
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    AppLifecycle::ResetForTests();
    AdRequests::devRun = false;
    GameController::isPause = false;
    GameController::x2Reward = false;
    oldRoot_ = Assets::Root();
    Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);
    PlayerPrefController::SetLevel(2);                        // interstitials allowed from level 1
    PlayerPrefController::SetLastDay(GameClock::Now());       // so watched videos count today
    notices = 0;
    notices_ = MainController::noticeEvent.Subscribe([this](const std::string&) { ++notices; });
  }
  void TearDown() override {
    notices_.Reset();
    Scene::ResetForTests();
    Tweens::KillAll();
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    AppLifecycle::ResetForTests();
    GameClock::SetNowForTests(std::nullopt);
    Time::SetTimeScale(1.f);
    GameController::isPause = false;
    GameController::x2Reward = false;
    AdRequests::devRun = false;
    Assets::SetRoot(oldRoot_);
    MainModel::ResetForTests();
    UiFixture::TearDown();
  }

  /// The house services and the controller; `configure` sets faults before the services start.
  void StartAds(const std::function<void(HouseAdService&, HouseAppOpenService&)>& configure = nullptr,
                HouseAdSettings settings = QuickSettings()) {
    const HouseAdCatalog catalog = ShippedCatalog();
    service = HouseAdService::Create(settings, catalog);
    appOpen = HouseAppOpenService::Create(settings, catalog);
    if (configure) configure(*service, *appOpen);
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    m.ID_TIER_1 = settings.appOpenUnits[0];
    m.ID_TIER_2 = settings.appOpenUnits[1];
    m.ID_TIER_3 = settings.appOpenUnits[2];
    ads = AdsManager::Create(service);
    AppOpenAdLauncher::Create(appOpen);
  }
  /// StartAds without the launch card (most tests look at the other kinds).
  void StartAdsWithoutLaunchCard(const std::function<void(HouseAdService&, HouseAppOpenService&)>& configure = nullptr) {
    AppOpenAdManager::ConfigOpenApp = false;
    StartAds(configure);
  }

  /// Steps frames of 1/60 s for `seconds` (real and game time alike, the time scale aside).
  static void Seconds(double seconds) { Frame(std::max(1, int(seconds * 60.0 + 0.5))); }
  template <class Pred> static bool RunUntil(Pred done, double seconds) {
    for (int i = 0; i < int(seconds * 60.0); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  /// Until the controller is ready with an interstitial and a video loaded.
  void WaitUntilReady() {
    ASSERT_TRUE(RunUntil([&] { return ads->initialized && service->IsRewardedVideoAvailable(); }, 5.0));
    ads->LoadInterstitial();
    ASSERT_TRUE(RunUntil([&] { return service->IsInterstitialReady(); }, 5.0));
  }

  static void Press(Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name << " is not on screen";
    b->Click();
    Frame();
  }
  /// Waits for the interstitial's close button and presses it.
  void CloseInterstitial() {
    HouseInterstitialView* v = service->interstitial();
    ASSERT_TRUE(RunUntil([&] { return v->CanClose(); }, 5.0));
    Press(v->closeButton());
    Seconds(0.1);
  }
  /// Lets the video play to the end and closes it.
  void WatchVideoToTheEnd() {
    HouseRewardedVideoView* v = service->rewardedVideo();
    ASSERT_TRUE(RunUntil([&] { return v->finished(); }, 10.0));
    Press(v->closeButton());
    Seconds(0.1);
  }
  /// Closes the video half-way, answering the warning with "close".
  void CloseVideoEarly() {
    HouseRewardedVideoView* v = service->rewardedVideo();
    ASSERT_TRUE(RunUntil([&] { return v->progress() > 0.3f; }, 5.0));
    Press(v->closeButton());
    ASSERT_TRUE(v->confirmShown());
    Press(v->closeNowButton());
    Seconds(0.1);
  }

  /// How many times the analytics service was sent `name` (the attribution service gets a copy).
  static int Events(const std::string& name) {
    EXPECT_EQ(AnalyticsLog::Count("attribution", name), AnalyticsLog::Count("analytics", name)) << name;
    return AnalyticsLog::Count("analytics", name);
  }

  HouseAdService* service = nullptr;
  HouseAppOpenService* appOpen = nullptr;
  AdsManager* ads = nullptr;
  int notices = 0;

 private:
  Subscription notices_;
  std::filesystem::path oldRoot_;
};

}  // namespace rc::test
