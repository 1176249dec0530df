/*
 * Stands between the game's ad requests and the mediation service, with at most one full-screen ad
 * at a time. A show stores its callbacks, marks the kind in showing_ and starts a watchdog; the
 * service's events then move that state on, and events that do not fit it are ignored. Callbacks
 * are taken out of the members before they run, so they may ask for the next ad. Failed loads are
 * retried with growing delays, and the timers advance only in Update. Nothing is shown until the
 * service has reported its initialisation.
 */
#include "game/services/ads/AdsManager.h"

#include <algorithm>

#include "engine/app/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/GameController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/hud/InGameCanvas.h"
#include "game/services/TrackingManager.h"
#include "game/services/ads/AppOpenAdManager.h"

namespace {
// One consent flag per network the house service stands in for; every one is sent as "false".
constexpr const char* kConsentKeys[] = {"house_banner_do_not_sell", "house_interstitial_do_not_sell",
                                        "house_rewarded_do_not_sell", "house_app_open_do_not_sell",
                                        "house_cross_promo_do_not_sell"};
}  // namespace

AdsManager* AdsManager::Create(AdMediationService* service) {
  // There is one controller: a second call returns the first one and ignores its `service`
  // argument.
  if (AdsManager* existing = Instance()) return existing;
  rc::GameObject* o = rc::Scene::CreateObject("AdsManager");
  rc::Scene::DontDestroyOnLoad(o);
  AdsManager* ads = o->AddComponent<AdsManager>();
  s_instance = ads;
  ads->service_ = service;
  if (service) {
    // The handlers capture a raw pointer to the controller, so their subscriptions are kept in its
    // bag, which OnDestroy clears before the object goes.
    auto& bag = ads->subscriptions_;
    bag += service->sdkInitializationCompleted.Subscribe([ads] { ads->SdkInitializationCompletedEvent(); });
    bag += service->bannerAdLoaded.Subscribe([ads] { ads->onBannerAdLoadedEvent(); });
    bag += service->bannerAdLoadFailed.Subscribe([ads](const AdError& e) { ads->BannerAdLoadFailedEvent(e); });
    bag += service->interstitialAdReady.Subscribe([ads] { ads->OnInterstitialAdReady(); });
    bag += service->interstitialAdLoadFailed.Subscribe([ads](const AdError& e) { ads->OnInterstitialAdLoadFailed(e); });
    bag += service->interstitialAdOpened.Subscribe([ads] { ads->OnInterstitialAdOpened(); });
    bag += service->interstitialAdClosed.Subscribe([ads] { ads->OnInterstitialAdClosed(); });
    bag += service->rewardedVideoAdOpened.Subscribe([ads] { ads->OnRewardedVideoAdOpened(); });
    bag += service->rewardedVideoAdRewarded.Subscribe(
        [ads](const std::string& placement) { ads->RewardedVideoAdRewardedEvent(placement); });
    bag += service->rewardedVideoAdClosed.Subscribe([ads] { ads->RewardedVideoAdClosedEvent(); });
    bag += service->rewardedVideoAdShowFailed.Subscribe(
        [ads](const AdError& e) { ads->RewardedVideoAdShowFailedEvent(e); });
    service->SetNetworkStateTracking(true);
    for (const char* key : kConsentKeys) service->SetConsent(key, "false");
  }
  return ads;
}

void AdsManager::Awake() {
  if (!s_instance) s_instance = this;
  initialized = false;
  m_adsShowing = false;
  subscriptions_ += rc::AppLifecycle::pauseChanged().Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void AdsManager::OnDestroy() {
  subscriptions_.Clear();
  // Only the registered controller empties the slot; destroying another one leaves the registered
  // one in place.
  if (s_instance.GetEvenIfDestroying() == this) s_instance.Reset();
}

void AdsManager::Update() {
  // A purchase removes ads at any moment: the banner goes with it.
  if (MainModel::removeAds && !removeAdsApplied_) {
    // The flag makes this run once per removal instead of every frame. It is reset when ads come
    // back, so a later removal hides the banner again.
    removeAdsApplied_ = true;
    HideBanner();
  } else if (!MainModel::removeAds) {
    removeAdsApplied_ = false;
  }
  watchdog_.Poll();
  lateReward_.Poll();
  resumeFromAdsClear_.Poll();
  bannerRetry_.Poll();
  interstitialRetry_.Poll();
}

// ---- banner ------------------------------------------------------------------------------------

void AdsManager::LoadBanner() {
  // The retry timer comes through here too, so once ads are removed a due retry asks for nothing
  // and the chain of retries ends.
  if (MainModel::removeAds) return;
  spdlog::info("=========ADS:: BANNER LOADING...");
  if (AdMediationService* s = service()) s->LoadBanner();
}

void AdsManager::ShowBanner() {
  if (MainModel::removeAds) return;
  // Asked before the service is ready: it shows once it is.
  bannerWanted_ = true;
  AdMediationService* s = service();
  if (!initialized || !s) return;
  s->DisplayBanner();
  // Means that the service was told to display a banner, not that one has loaded.
  bannerShown_ = true;
}

void AdsManager::HideBanner() {
  bannerWanted_ = false;
  bannerShown_ = false;
  if (AdMediationService* s = service()) s->HideBanner();
}

void AdsManager::onBannerAdLoadedEvent() {
  spdlog::info("=========ADS:: BANNER LOADED");
  // A successful load cancels a waiting retry and puts the delay back to its first value, so the
  // next failure starts the growth afresh.
  bannerRetry_.Stop();
  bannerRetryDelay_ = BANNER_RETRY_FIRST;
}

void AdsManager::BannerAdLoadFailedEvent(const AdError& error) {
  spdlog::info("=========ADS:: BANNER LOAD FAIL::{}", error.description);
  RetryBanner();
}

void AdsManager::RetryBanner() {
  // One retry waits at a time. Further failures in the meantime neither restart the wait nor
  // double the delay.
  if (bannerRetry_.running()) return;
  bannerRetry_.Start(bannerRetryDelay_, [this] { LoadBanner(); });
  // The delay just used is doubled for the next failure, up to the cap. With a first delay of 10
  // and a cap of 60, for example, the waits would be 10, 20, 40, 60, 60.
  bannerRetryDelay_ = std::min(bannerRetryDelay_ * 2.0, RETRY_MAX);
}

// ---- interstitial ------------------------------------------------------------------------------

void AdsManager::LoadInterstitial() {
  if (AdMediationService* s = service()) s->LoadInterstitial();
}

void AdsManager::OnInterstitialAdReady() {
  interstitialRetry_.Stop();
  interstitialRetryDelay_ = INTERSTITIAL_RETRY_FIRST;
}

void AdsManager::ShowInterstitial(const std::string& placement, GameCallback doAction, GameCallback trackingAction) {
  const bool allowed = MainModel::CanShowInterstitial();
  AdMediationService* s = service();
  const bool otherAdUp = m_adsShowing || AppOpenAdManager::Instance().IsShowing();
  if (!allowed || otherAdUp || !initialized || !s || !s->IsInterstitialReady()) {
    // A refusal is reported only when an interstitial was allowed at this point. Skipping one
    // because the rules forbid it does not count as a missing ad.
    if (allowed) TrackingManager::AdRefused(placement);
    if (doAction) doAction();
    return;
  }
  m_interstitialDoAction = std::move(doAction);
  m_interstitialTrackingAction = std::move(trackingAction);
  interstitialPlacement_ = placement;
  // Callbacks and state must be in place before the service is asked, since the opened, closed and
  // failed handlers act only while showing_ names this kind.
  BeginFullScreen(Showing::Interstitial);
  s->ShowInterstitial(placement);
}

void AdsManager::OnInterstitialAdOpened() {
  if (showing_ != Showing::Interstitial) return;
  opened_ = true;
  watchdog_.Stop();
}

void AdsManager::OnInterstitialAdClosed() {
  if (showing_ != Showing::Interstitial) return;  // ended already (the watchdog), or never ours
  // The state is cleared before the callbacks run; otherwise a continuation that asks for another
  // ad would be refused because one still counts as showing.
  EndFullScreen();
  LoadInterstitial();
  // Held in a local, so a continuation that starts another interstitial can store new callbacks
  // without replacing the tracking action still to run here.
  Callbacks cb = TakeInterstitialCallbacks();
  if (cb.doAction) cb.doAction();
  if (cb.trackingAction) cb.trackingAction();
}

void AdsManager::OnInterstitialAdLoadFailed(const AdError& error) {
  spdlog::info("=========ADS:: INTERSTITIAL LOAD FAIL::{}", error.description);
  // Only a show that is waiting on this ad ends here; a failed reload behind a video or
  // between breaks touches nothing else.
  if (showing_ == Showing::Interstitial && !opened_) {
    EndFullScreen();
    TrackingManager::AdRefused(interstitialPlacement_);
    Callbacks cb = TakeInterstitialCallbacks();
    // The game goes on, but the tracking action is dropped with the local, because no ad was seen.
    if (cb.doAction) cb.doAction();
  }
  RetryInterstitial();
}

void AdsManager::RetryInterstitial() {
  if (interstitialRetry_.running()) return;
  interstitialRetry_.Start(interstitialRetryDelay_, [this] { LoadInterstitial(); });
  interstitialRetryDelay_ = std::min(interstitialRetryDelay_ * 2.0, RETRY_MAX);
}

AdsManager::Callbacks AdsManager::TakeInterstitialCallbacks() {
  Callbacks cb{std::move(m_interstitialDoAction), std::move(m_interstitialTrackingAction)};
  // A moved-from std::function is left in an unspecified state, so the members are emptied
  // explicitly.
  m_interstitialDoAction = nullptr;
  m_interstitialTrackingAction = nullptr;
  return cb;
}

// ---- rewarded video ----------------------------------------------------------------------------

void AdsManager::ShowVideoReward(const std::string& placement, std::any data, GameCallback doAction,
                                 GameCallback trackingAction) {
  AdMediationService* s = service();
  const bool otherAdUp = m_adsShowing || AppOpenAdManager::Instance().IsShowing();
  // CanShowInterstitial is not consulted, so its rules do not block rewarded videos. A refusal
  // shows a notice and runs neither callback, because there is no reward to give.
  if (otherAdUp || !initialized || !s || !s->IsRewardedVideoAvailable()) {
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
    TrackingManager::AdRefused(placement);
    return;
  }
  m_doAction = std::move(doAction);
  m_trackingAction = std::move(trackingAction);
  m_currentAds = placement;
  m_adsData = std::move(data);
  // Cleared for each show, so a reward noted for an earlier video cannot pay for this one.
  m_rewarded = false;
  BeginFullScreen(Showing::Video);
  s->ShowRewardedVideo(placement);
}

void AdsManager::OnRewardedVideoAdOpened() {
  if (!initialized || showing_ != Showing::Video) return;
  opened_ = true;
  // The watchdog guards only the wait for opening; once the video is up it may run for as long as
  // it needs.
  watchdog_.Stop();
}

void AdsManager::RewardedVideoAdRewardedEvent(const std::string&) {
  if (!initialized) return;
  if (showing_ == Showing::Video) {
    // Only noted while the video is up. Payment waits for the close, so the reward's effects do
    // not start underneath the ad.
    m_rewarded = true;
  } else if (awaitingLateReward_) {
    // The video has closed already, so payment happens at once. A reward that arrives outside both
    // states is ignored, which also keeps a repeated event from paying twice.
    lateReward_.Stop();
    m_rewarded = true;
    FinishPaidVideo();
  }
}

void AdsManager::RewardedVideoAdClosedEvent() {
  if (!initialized || showing_ != Showing::Video) return;
  watchdog_.Stop();
  // EndFullScreen is not used because it would also clear m_adsShowing, which has to stay set
  // during a wait for a late reward. With showing_ at None, a second close event does nothing.
  showing_ = Showing::None;
  ScheduleResumeFromAdsClear();
  if (m_rewarded) {
    FinishPaidVideo();
    return;
  }
  // Services may report the reward just after the close. Until the wait ends the video still
  // counts as showing, so no other ad can start and take over its callbacks.
  awaitingLateReward_ = true;
  // Suppose the wait were 2 seconds: a reward 1 second after the close stops this timer and pays,
  // while with no reward by then the video counts as closed early and the next ad may start.
  lateReward_.Start(LATE_REWARD_SECONDS, [this] {
    awaitingLateReward_ = false;
    m_adsShowing = false;
    TrackingManager::AdClosedEarly(m_currentAds);
    TakeVideoCallbacks();  // closed early: nothing is paid and nothing runs
  });
}

void AdsManager::FinishPaidVideo() {
  awaitingLateReward_ = false;
  // Lowered before anything is paid or called, so a callback can go straight on to another ad.
  m_adsShowing = false;
  const std::string placement = m_currentAds;
  Callbacks cb = TakeVideoCallbacks();
  // Payment comes before doAction. The support offer depends on this, as its action resets the
  // troop values that PayPlacement reads.
  PayPlacement(placement);
  TrackingManager::TotalWatchRewardAds();
  TrackingManager::TotalWatchAds();
  if (cb.doAction) cb.doAction();
  if (cb.trackingAction) cb.trackingAction();
}

void AdsManager::RewardedVideoAdShowFailedEvent(const AdError& error) {
  if (!initialized || showing_ != Showing::Video) return;
  spdlog::info("=========ADS:: REWARDED VIDEO SHOW FAIL::{}", error.description);
  EndFullScreen();
  MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
  TrackingManager::AdRefused(m_currentAds);
  Callbacks cb = TakeVideoCallbacks();
  if (cb.doAction) cb.doAction();
}

AdsManager::Callbacks AdsManager::TakeVideoCallbacks() {
  Callbacks cb{std::move(m_doAction), std::move(m_trackingAction)};
  m_doAction = nullptr;
  m_trackingAction = nullptr;
  m_adsData.reset();
  m_rewarded = false;
  return cb;
}

// Static and free of controller state, so a development run can pay without a video. A placement
// without a branch pays nothing here; its reward comes from the callbacks of the request.
void AdsManager::PayPlacement(const std::string& placement) {
  if (placement == GameConstant::ADS_X2_LEVEL_REWARD) {
    GameController::X2Reward();
  } else if (placement == GameConstant::ADS_BONUS_GOLD_IAP) {
    // The 64-bit amount is brought into int range before the cast, which could otherwise change
    // its value: 3,000,000,000 becomes 2,147,483,647 and -5 becomes 0.
    MainModel::BonusCurrency(int(std::clamp<int64_t>(MainModel::bonusGold, 0, INT32_MAX)), true);
  } else if (placement == GameConstant::ADS_BONUS_1000_GOLD) {
    MainModel::BonusCurrency(1000, true);
  } else if (placement == GameConstant::ADS_SUPPORT_IN_GAME) {
    // The offer lives on the battle's canvas; if that is gone by the time the video pays, no
    // troops are spawned.
    if (InGameCanvas* hud = rc::Scene::FindObjectOfType<InGameCanvas>())
      GameController::SpawnSupport(hud->ingameSupportTroopType, hud->ingameSupportTroopAmount);
  } else if (placement == GameConstant::ADS_GET_KEY_TREASURE) {
    MainController::UpdateKeyTreasure(3);
  }
}

// ---- both full-screen kinds --------------------------------------------------------------------

void AdsManager::BeginFullScreen(Showing kind) {
  showing_ = kind;
  m_adsShowing = true;
  opened_ = false;
  // While this is set, coming back from the background does not bring up an app-open card, as the
  // ad itself may have sent the app there.
  AppOpenAdManager::ResumeFromAds = true;
  // A clear still pending from the previous ad would lower the flag in the middle of this one.
  resumeFromAdsClear_.Stop();
  watchdog_.Start(WATCHDOG_SECONDS, [this] { OnWatchdog(); });
}

void AdsManager::EndFullScreen() {
  watchdog_.Stop();
  showing_ = Showing::None;
  m_adsShowing = false;
  // The flag outlives the ad by a short delay, so a resume event that arrives just after the close
  // is still taken as coming from the ad.
  ScheduleResumeFromAdsClear();
}

void AdsManager::OnWatchdog() {
  if (opened_ || showing_ == Showing::None) return;
  // It never opened: the game goes on as if it had failed.
  const Showing kind = showing_;
  // With showing_ back at None, an opened, closed or failed event that still arrives for this ad
  // is not treated as part of a show, so its callbacks cannot run twice.
  EndFullScreen();
  if (kind == Showing::Interstitial) {
    TrackingManager::AdRefused(interstitialPlacement_);
    LoadInterstitial();
    Callbacks cb = TakeInterstitialCallbacks();
    if (cb.doAction) cb.doAction();
  } else {
    TrackingManager::AdRefused(m_currentAds);
    Callbacks cb = TakeVideoCallbacks();
    if (cb.doAction) cb.doAction();
  }
}

void AdsManager::ScheduleResumeFromAdsClear() {
  resumeFromAdsClear_.Start(RESUME_FROM_ADS_SECONDS, [] { AppOpenAdManager::ResumeFromAds = false; });
}

// ---- service and app state ---------------------------------------------------------------------

void AdsManager::SdkInitializationCompletedEvent() {
  initialized = true;
  // Carries out a ShowBanner call made before initialisation. A HideBanner in between has cleared
  // the wish, and ShowBanner checks again whether ads were removed.
  if (bannerWanted_) ShowBanner();
}

void AdsManager::OnApplicationPause(bool paused) {
  // The service hears of both directions, and first; the app-open card is considered only on the
  // way back.
  if (AdMediationService* s = service()) s->SetPaused(paused);
  if (!paused && AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}
