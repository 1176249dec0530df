#pragma once
// Loads and shows app-open ads: one at launch and one each time the app comes back to the
// foreground. Tries the three ad units in tier order (the next after a failure, back to the
// first after a success or after the last), keeps a loaded ad for four hours at most, and never
// shows one over another full-screen ad. Created on first use; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/DateTime.h"
#include "game/services/ads/AppOpenAdService.h"

class AppOpenAdManager {
 public:
  /// How long a loaded ad stays worth showing.
  static constexpr int64_t AD_LIFETIME_SECONDS = 4 * 3600;

  static AppOpenAdManager& Instance();
  /// Drops the instance (its ad and subscriptions) and puts the three statics back.
  static void ResetForTests();

  // ---- settings ------------------------------------------------------------------------------
  std::string ID_TIER_1 = "house-app-open-tier-1";
  std::string ID_TIER_2 = "house-app-open-tier-2";
  std::string ID_TIER_3 = "house-app-open-tier-3";

  // ---- state ---------------------------------------------------------------------------------
  /// The ad unit tried next, 1 to 3.
  int tierIndex = 1;
  std::shared_ptr<AppOpenAd> ad;
  /// When `ad` was loaded (the game's clock, so tests can move it on).
  std::optional<DateTime> loadTime;
  bool isShowingAd = false;
  /// The launch ad has been shown (or its moment has passed).
  bool showFirstOpen = false;

  /// Show one at launch; show one on coming back to the foreground.
  static inline bool ConfigOpenApp = true;
  static inline bool ConfigResumeApp = true;
  /// The app is coming back from one of the game's own full-screen ads: no app-open ad then.
  static inline bool ResumeFromAds = false;

  // ---- operations ----------------------------------------------------------------------------
  /// The service that loads the ads (the launcher sets it); null: nothing loads.
  void SetService(AppOpenAdService* service);
  /// Requests an ad for the unit of `tierIndex` (nothing while a request is in flight).
  void LoadAd();
  /// An ad is held and was loaded less than four hours ago.
  bool IsAdAvailable() const;
  /// Shows the held ad unless none is available, one is showing, or the ads controller has a
  /// full-screen ad up. An expired ad is dropped and, with nothing in flight, a new one requested.
  void ShowAdIfAvailable();
  /// An app-open ad is on screen or being presented.
  bool IsShowing() const { return isShowingAd || presenting_; }
  bool IsLoading() const { return loading_; }
  const std::string& AdUnitOfTier(int tier) const;

 private:
  void OnLoaded(std::shared_ptr<AppOpenAd> loaded, const AdError* error);
  /// Lets go of `ad` and its events.
  void Retire();

  rc::Ref<AppOpenAdService> service_;
  bool loading_ = false;
  bool presenting_ = false;
  rc::SubscriptionBag adEvents_;
  std::shared_ptr<AppOpenAd> retired_;
};
