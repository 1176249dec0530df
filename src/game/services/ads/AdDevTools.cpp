/*
 * Turns key presses, and one ad kind requested at creation, into calls on the ad controller and
 * the app-open manager. Update handles the keys first, then looks at the requested kind each
 * frame, waiting until the controller is initialized and the ad can be shown, and clears it so
 * that it is shown once. The show and toggle methods are static and keep no state here, so both
 * paths share them.
 */
#include "game/services/ads/AdDevTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/MainModel.h"
#include "game/services/TrackingManager.h"
#include "game/services/ads/AdRequests.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AppOpenAdManager.h"

AdDevTools* AdDevTools::Create(bool keys, const std::string& showAd) {
  rc::GameObject* o = rc::Scene::CreateObject("AdDevTools");
  rc::Scene::DontDestroyOnLoad(o);
  AdDevTools* t = o->AddComponent<AdDevTools>();
  t->keys_ = keys;
  t->pending_ = showAd;
  return t;
}

void AdDevTools::ShowInterstitial() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // This only warns. The call below still goes ahead, and the controller then skips the ad and
  // runs the continuation at once.
  if (!MainModel::CanShowInterstitial())
    spdlog::warn("no interstitial: ads are removed, or the stored level is below the first level with interstitials");
  const std::string reason = GameConstant::INTERSTITIAL_NEXT_LEVEL;
  ads->ShowInterstitial(reason, [] { spdlog::info("house ads: the interstitial's continuation ran"); }, [reason] {
    TrackingManager::ShowInterstitial(reason);
    TrackingManager::TotalWatchAds();
  });
}

void AdDevTools::ShowRewardedVideo() {
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowVideoReward(GameConstant::ADS_BONUS_GOLD_IAP, {}, AdRequests::WatchCount, TrackingManager::WatchAdsIAPGold);
}

void AdDevTools::ShowAppOpen() { AppOpenAdManager::Instance().ShowAdIfAvailable(); }

void AdDevTools::ToggleRemoveAds() {
  if (MainModel::removeAds) {
    MainModel::removeAds = false;
    MainModel::SaveAllInfor();
  } else {
    MainModel::RemoveAds();
  }
  spdlog::info("house ads: ads {}", MainModel::removeAds ? "removed" : "back");
}

void AdDevTools::ToggleBanner() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  if (ads->IsBannerShown()) ads->HideBanner();
  else ads->ShowBanner();
}

void AdDevTools::Update() {
  if (keys_) {
    if (rc::Input::GetKeyDown("F5")) ShowInterstitial();
    if (rc::Input::GetKeyDown("F6")) ShowRewardedVideo();
    if (rc::Input::GetKeyDown("F7")) ShowAppOpen();
    if (rc::Input::GetKeyDown("F8")) ToggleRemoveAds();
    if (rc::Input::GetKeyDown("F9")) ToggleBanner();
  }
  if (pending_.empty()) return;
  AdsManager* ads = AdsManager::Instance();
  AdMediationService* service = ads ? ads->service() : nullptr;
  if (!service || !ads->initialized) return;
  if (pending_ == "interstitial") {
    if (!service->IsInterstitialReady()) {
      // Asked again on each frame without a ready ad, so a load that found nothing is followed by
      // another; the request stays pending meanwhile.
      service->LoadInterstitial();
      return;
    }
    ShowInterstitial();
  } else if (pending_ == "rewarded") {
    if (!service->IsRewardedVideoAvailable()) return;
    ShowRewardedVideo();
  } else if (pending_ == "app-open") {
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    // A card that is already on screen also lets the request through, so it is cleared now instead
    // of waiting for another card.
    if (!m.IsAdAvailable() && !m.IsShowing()) return;
    ShowAppOpen();
  } else if (pending_ == "banner") {
    ads->ShowBanner();
  }
  // A kind that matches none of the branches ends here too and is dropped without showing
  // anything.
  pending_.clear();
}
