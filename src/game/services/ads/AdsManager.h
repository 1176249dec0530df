#pragma once
// The one controller of banners, interstitials and rewarded videos, on top of the ad mediation
// service. Screens ask it for an ad by reason or placement with two callbacks; it decides
// whether one can be shown, pays what a placement pays itself, reports what was watched, and
// calls back as the contract below says. Lives on an object kept across scenes.
//
// The callback contract every caller relies on:
// - Interstitial: doAction is the continuation. It runs once: when the interstitial closes, when
//   it fails (load failure while it is pending, no open within the watchdog's 3 s), or at once
//   when none can be shown. trackingAction runs only after one that was shown and closed.
// - Rewarded video: doAction and then trackingAction run once, after the placement's own payment,
//   when the video paid out and closed (the reward may arrive up to a second after the close).
//   doAction alone runs when the service fails to show a video it had started (show failure, no
//   open within 3 s). Neither runs when the player closes early or when no video could start
//   (the notice "No video is available..." is raised instead).
// Every ending clears that kind's callbacks, so a later event can never run them again.
//
// Only one full-screen ad is up at a time (app-open ads included). Main thread only.
#include <any>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/GameConstant.h"
#include "game/services/ads/AdMediationService.h"
#include "game/services/ads/AdTimer.h"

class AdsManager : public rc::Component {
 public:
  using GameCallback = GameConstant::GameCallback;

  /// Seconds: the watchdog that ends a full-screen ad that never opened (real time), the wait for
  /// a reward that arrives after its video closed (real time), and how long after a full-screen
  /// ad closes coming back to the app still counts as coming back from it (game time).
  static constexpr double WATCHDOG_SECONDS = 3.0;
  static constexpr double LATE_REWARD_SECONDS = 1.0;
  static constexpr double RESUME_FROM_ADS_SECONDS = 5.0;
  /// Reload delays after failures double from the first to the last (real time).
  static constexpr double BANNER_RETRY_FIRST = 0.5, INTERSTITIAL_RETRY_FIRST = 1.0, RETRY_MAX = 60.0;

  /// The single instance, or nullptr before Create (or once its object is gone).
  static AdsManager* Instance() { return s_instance.Get(); }
  /// Creates the controller's object, kept across scenes, over `service` (null: no ad service,
  /// so every request is refused). A second call returns the existing instance.
  static AdsManager* Create(AdMediationService* service);

  // ---- state -------------------------------------------------------------------------------
  /// The service has reported that it is ready; until then every request is refused.
  bool initialized = false;
  /// A full-screen ad is on screen or being started (or its video's late reward is awaited).
  bool m_adsShowing = false;
  /// The placement of the rewarded video on screen.
  std::string m_currentAds;
  /// Opaque data passed with a rewarded request.
  std::any m_adsData;
  /// The current rewarded video has paid out.
  bool m_rewarded = false;
  /// The rewarded video's callbacks.
  GameCallback m_doAction, m_trackingAction;
  /// The interstitial's callbacks: a slot of their own, so an ending of one kind never runs the other's.
  GameCallback m_interstitialDoAction, m_interstitialTrackingAction;

  // ---- requests ----------------------------------------------------------------------------
  void LoadBanner();
  void ShowBanner();
  /// Always acts, whatever the ad settings (removing ads hides the banner too).
  void HideBanner();
  void LoadInterstitial();
  void ShowInterstitial(const std::string& placement, GameCallback doAction, GameCallback trackingAction);
  void ShowVideoReward(const std::string& placement, std::any data, GameCallback doAction,
                       GameCallback trackingAction);
  /// A full-screen ad of this controller is on screen or starting.
  bool IsFullScreenAdShowing() const { return m_adsShowing; }
  bool IsBannerShown() const { return bannerShown_; }

  /// What the controller itself pays for a rewarded placement (double level reward, gold, the
  /// support troops, treasure keys; nothing for the others). Also used by development runs,
  /// which skip the video.
  static void PayPlacement(const std::string& placement);

  // ---- answers of the mediation service ------------------------------------------------------
  void SdkInitializationCompletedEvent();
  void onBannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const AdError& error);
  void OnInterstitialAdReady();
  void OnInterstitialAdOpened();
  void OnInterstitialAdLoadFailed(const AdError& error);
  void OnInterstitialAdClosed();
  void OnRewardedVideoAdOpened();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(const AdError& error);
  /// The app went to the background (true) or came back (from the engine).
  void OnApplicationPause(bool paused);

  AdMediationService* service() const { return service_.Get(); }
  /// The reload delay a failure would wait now (tests, logs).
  double bannerRetryDelay() const { return bannerRetryDelay_; }
  double interstitialRetryDelay() const { return interstitialRetryDelay_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Showing { None, Interstitial, Video };
  struct Callbacks {
    GameCallback doAction, trackingAction;
  };
  Callbacks TakeInterstitialCallbacks();
  Callbacks TakeVideoCallbacks();
  void BeginFullScreen(Showing kind);
  void EndFullScreen();
  void EndInterstitial(bool shown);
  void FinishPaidVideo();
  void OnWatchdog();
  void ScheduleResumeFromAdsClear();
  void RetryBanner();
  void RetryInterstitial();

  static inline rc::Ref<AdsManager> s_instance;

  rc::Ref<AdMediationService> service_;
  rc::SubscriptionBag subscriptions_;
  Showing showing_ = Showing::None;
  bool opened_ = false;
  bool awaitingLateReward_ = false;
  bool bannerShown_ = false;
  bool bannerWanted_ = false;
  bool removeAdsApplied_ = false;
  std::string interstitialPlacement_;
  double bannerRetryDelay_ = BANNER_RETRY_FIRST;
  double interstitialRetryDelay_ = INTERSTITIAL_RETRY_FIRST;

  // One timer per purpose; each is started and stopped only by the code of its purpose.
  AdTimer watchdog_{AdTimer::Clock::Real};
  AdTimer lateReward_{AdTimer::Clock::Real};
  AdTimer resumeFromAdsClear_{AdTimer::Clock::Game};
  AdTimer bannerRetry_{AdTimer::Clock::Real};
  AdTimer interstitialRetry_{AdTimer::Clock::Real};
};
