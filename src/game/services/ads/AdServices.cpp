/*
 * Decides whether this run gets the house ad services, then builds the controller and the app-open
 * launcher over them. When ads are off both are created with a null service, so the rest of the
 * game can call them the same way.
 */
#include "game/services/ads/AdServices.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/services/ads/AdDevTools.h"
#include "game/services/ads/AdRequests.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AppOpenAdLauncher.h"
#include "game/services/ads/AppOpenAdManager.h"
#include "game/services/ads/HouseAdService.h"
#include "game/services/ads/HouseAppOpenService.h"

bool AdServices::HouseAdsPresent() {
  // The overload with an error code reports a missing or unreadable path as false instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(rc::Assets::PathOf(HouseAdSettings::FILE), ec);
}

void AdServices::Start(const rc::AppOptions& options, bool showAds) {
  AdRequests::devRun = options.dev;
  HouseAdService* service = nullptr;
  HouseAppOpenService* appOpen = nullptr;
  if (options.noAds) {
    spdlog::info("house ads: off (--no-ads)");
  } else if (!showAds) {
    spdlog::info("house ads: off (no window to show them in, or a tool scene)");
  } else if (!HouseAdsPresent()) {
    spdlog::warn("house ads: off ({} is missing)", rc::Assets::PathOf(HouseAdSettings::FILE).string());
  } else {
    HouseAdSettings settings = HouseAdSettings::Load();
    // The override goes into the settings before either service is created, so both start from the
    // same fill rate.
    if (options.adFill) settings.fillRate = *options.adFill;
    const HouseAdCatalog catalog = HouseAdCatalog::Load();
    service = HouseAdService::Create(settings, catalog);
    appOpen = HouseAppOpenService::Create(settings, catalog);
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    m.ID_TIER_1 = settings.appOpenUnits[0];
    m.ID_TIER_2 = settings.appOpenUnits[1];
    m.ID_TIER_3 = settings.appOpenUnits[2];
  }
  // A screenshot of one ad should not have the launch card in front of it.
  if (!options.showAd.empty() && options.showAd != "app-open") AppOpenAdManager::ConfigOpenApp = false;
  AdsManager::Create(service);
  AppOpenAdLauncher::Create(appOpen);
  // Create has returned by now, so Instance is set even when the service is null; in that case the
  // load reaches no service.
  AdsManager::Instance()->LoadBanner();
  if (options.dev || !options.showAd.empty()) AdDevTools::Create(options.dev, options.showAd);
}
