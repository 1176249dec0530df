#pragma once
// Builds the names of the events the game reports (level start, completion, failure, tutorial
// steps, advertisements watched) and sends them to the analytics log.
#include <string>

class TrackingManager {
 public:
  static constexpr const char* PARAM_GAME_LEVEL = "game_level";
  static void StartLevel(int level);
  static void CompleteLevel(int level);
  static void RestartLevel(int level);
  static void FailLevel(int level);
  static void CompleteLevelZombie(int level);
  static void FailLevelZombie(int level);
  static void LoseWithoutMiner();
  /// "TUT_LV_<level>_<CONTENT>" for tutorial steps and the first camera drag.
  static void PlayerDoStep(const std::string& content, int level);

  // ---- advertisements -----------------------------------------------------------------------
  /// Any rewarded video paid out.
  static void TotalWatchRewardAds();
  /// Any rewarded video paid out, and any interstitial shown.
  static void TotalWatchAds();
  /// One per rewarded offer, after its video paid out.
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
  /// "INTERSTITIAL_<NAME>" after an interstitial for reason `name` was shown.
  static void ShowInterstitial(const std::string& name);
  /// "AD_REFUSED_<PLACEMENT>": an ad the game asked for (and was allowed to show) did not come:
  /// none ready or filled, the service not ready, another ad on screen, or it failed to show.
  static void AdRefused(const std::string& placement);
  /// "AD_CLOSED_EARLY_<PLACEMENT>": a rewarded video closed before it paid out.
  static void AdClosedEarly(const std::string& placement);
};
