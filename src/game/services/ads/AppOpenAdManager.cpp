#include "game/services/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "game/core/GameClock.h"
#include "game/services/ads/AdsManager.h"

namespace {
std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> instance;
  return instance;
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AppOpenAdManager>();
  return *slot;
}

void AppOpenAdManager::ResetForTests() {
  Slot().reset();
  ConfigOpenApp = true;
  ConfigResumeApp = true;
  ResumeFromAds = false;
}

void AppOpenAdManager::SetService(AppOpenAdService* service) { service_ = service; }

const std::string& AppOpenAdManager::AdUnitOfTier(int tier) const {
  return tier == 2 ? ID_TIER_2 : tier == 3 ? ID_TIER_3 : ID_TIER_1;
}

void AppOpenAdManager::LoadAd() {
  AppOpenAdService* service = service_.Get();
  if (!service || loading_) return;
  spdlog::info("Start request Open App Ads Tier {}", tierIndex);
  loading_ = true;
  // The manager lives for the process; the answer finds it again through Instance.
  service->Load(AdUnitOfTier(tierIndex), ScreenOrientation::Landscape,
                [](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                  Instance().OnLoaded(std::move(loaded), error);
                });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
  loading_ = false;
  if (!loaded) {
    spdlog::info("Failed to load the ad. (reason: {0}), tier {1}", error ? error->description : "unknown", tierIndex);
    tierIndex += 1;
    if (tierIndex <= 3) {
      LoadAd();
    } else {
      tierIndex = 1;  // nothing more until the next request
    }
    return;
  }
  Retire();
  ad = std::move(loaded);
  tierIndex = 1;
  loadTime = GameClock::Now();
  if (!showFirstOpen && ConfigOpenApp) {
    ShowAdIfAvailable();
    showFirstOpen = true;
  }
}

void AppOpenAdManager::Retire() {
  // Its events may be raising right now: keep it alive until the next retirement.
  adEvents_.Clear();
  retired_ = std::move(ad);
  ad.reset();
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad || !loadTime) return false;
  return GameClock::Now().ToSerialSeconds() - loadTime->ToSerialSeconds() < AD_LIFETIME_SECONDS;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (IsShowing()) return;
  if (!IsAdAvailable()) {
    // A stale ad is worth nothing: make room for a fresh one for the next time.
    if (ad) Retire();
    LoadAd();
    return;
  }
  // Never over an interstitial or a rewarded video (a video covered would lose its reward).
  if (AdsManager* ads = AdsManager::Instance(); ads && ads->IsFullScreenAdShowing()) return;

  std::shared_ptr<AppOpenAd> showing = ad;
  adEvents_.Clear();
  adEvents_ += showing->presented.Subscribe([this] {
    spdlog::info("Displayed app open ad");
    presenting_ = false;
    isShowingAd = true;
  });
  adEvents_ += showing->dismissed.Subscribe([this] {
    spdlog::info("Closed app open ad");
    isShowingAd = false;
    presenting_ = false;
    Retire();
    LoadAd();
  });
  adEvents_ += showing->failedToPresent.Subscribe([this](const AdError& error) {
    spdlog::info("Failed to present the ad (reason: {0})", error.description);
    presenting_ = false;
    // A shown-and-failed ad cannot be shown again: load another.
    Retire();
    LoadAd();
  });
  adEvents_ += showing->impressionRecorded.Subscribe([] { spdlog::info("Recorded ad impression"); });
  adEvents_ += showing->paid.Subscribe([](const AdValue& value) {
    spdlog::info("Received paid event. (currency: {0}, value: {1}", value.currencyCode, value.valueMicros);
  });
  presenting_ = true;
  showing->Show();
}
