#pragma once
// Builds the names of every event the game reports (levels, advertisements, tutorial steps,
// upgrades, the review prompt) and sends each to the analytics and attribution services, and the
// won levels to the social platform too. Stateless: one static operation per kind of event.
//
// Numbered level events stop at level 35 (zombie days at 49), so the services' lists of event
// names stay bounded; the events with a "game_level" parameter are sent for every level.
#include <memory>
#include <string>

class IAnalyticsService;
class IAttributionService;
class ISocialPlatformService;

class TrackingManager {
 public:
  static constexpr const char* PARAM_GAME_LEVEL = "game_level";
  /// Numbered normal-level events up to this level; numbered zombie events below the zombie limit.
  static constexpr int LAST_NUMBERED_LEVEL = 35;
  static constexpr int ZOMBIE_NUMBERED_LIMIT = 50;

  static void StartLevel(int level);
  static void CompleteLevel(int level);
  static void RestartLevel(int level);
  static void FailLevel(int level);
  static void CompleteLevelZombie(int level);
  static void FailLevelZombie(int level);

  static void TotalWatchRewardAds();
  static void TotalWatchAds();
  static void WatchAdsIngameDiamond();
  static void WatchAdsIngameTroop();
  static void WatchAdsWinX2();
  static void WatchAdsIAPDiamond();
  static void WatchAdsIAPGold();
  static void WatchAdsGetKeyTreasure();
  static void WatchAds1000Gold();
  static void WatchAdsSkipUpgrade();
  static void WatchAdsRenewDailyQuest();
  static void WatchAdsX2DailyQuestChest();
  static void WatchAdsX2DailyReward();
  static void WatchAdsX2LuckySpin();
  static void WatchAdsSpin();
  static void WatchAdsDragon();
  static void WatchAdsImmortal();
  static void UpgradeCounter();
  static void LoseWithoutMiner();
  static void InAppReview();

  /// "INTERSTITIAL_" followed by the reason in upper case, after an interstitial was shown.
  static void ShowInterstitial(const std::string& name);
  /// "TUT_LV_<level>_<CONTENT>" for tutorial steps and the first camera drag.
  static void PlayerDoStep(const std::string& content, int level);
  /// "AD_REFUSED_<PLACEMENT>": an ad the game asked for (and was allowed to show) did not come:
  /// none ready or filled, the service not ready, another ad on screen, or it failed to show.
  static void AdRefused(const std::string& placement);
  /// "AD_CLOSED_EARLY_<PLACEMENT>": a rewarded video closed before it paid out.
  static void AdClosedEarly(const std::string& placement);

  /// Upper case in ASCII only: other bytes (UTF-8 included) pass unchanged.
  static std::string ToUpperAscii(std::string text);

  /// The services the operations send to; until set, local ones that only fill AnalyticsLog.
  /// Main thread.
  static void SetServices(std::shared_ptr<IAnalyticsService> analytics, std::shared_ptr<IAttributionService> attribution,
                          std::shared_ptr<ISocialPlatformService> social);
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  static ISocialPlatformService& Social();
  /// Back to the local services without a sink.
  static void ResetForTests();

 private:
  static void Plain(const char* name);
};
