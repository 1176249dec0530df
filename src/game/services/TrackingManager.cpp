#include "game/services/TrackingManager.h"

#include <algorithm>
#include <cctype>

#include "game/services/AnalyticsLog.h"

namespace {
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

void Pair(const std::string& prefix, int level, bool numbered) {
  if (numbered) AnalyticsLog::Log(prefix + std::to_string(level));
}
}  // namespace

void TrackingManager::StartLevel(int level) {
  Pair("LEVEL_START_", level, level <= 35);
  AnalyticsLog::Log("LEVEL_START", level);
}

void TrackingManager::CompleteLevel(int level) {
  Pair("COMPLETE_LEVEL_", level, level <= 35);
  AnalyticsLog::Log("COMPLETE_LEVEL", level);
}

void TrackingManager::RestartLevel(int level) {
  Pair("RESTART_LEVEL_", level, level <= 35);
  AnalyticsLog::Log("RESTART_LEVEL_", level);
}

void TrackingManager::FailLevel(int level) {
  Pair("FAIL_LEVEL_", level, level <= 35);
  AnalyticsLog::Log("FAIL_LEVEL_", level);
}

void TrackingManager::CompleteLevelZombie(int level) {
  Pair("COMPLETE_LEVEL_ZOMBIE_", level, level < 50);
  AnalyticsLog::Log("COMPLETE_LEVEL_ZOMBIE_", level);
}

void TrackingManager::FailLevelZombie(int level) {
  Pair("FAIL_LEVEL_ZOMBIE_", level, level < 50);
  AnalyticsLog::Log("FAIL_LEVEL_ZOMBIE_", level);
}

void TrackingManager::LoseWithoutMiner() { AnalyticsLog::Log("NO_BUY_MINER_LOSE"); }

void TrackingManager::PlayerDoStep(const std::string& content, int level) {
  AnalyticsLog::Log("TUT_LV_" + std::to_string(level) + "_" + Upper(content));
}

void TrackingManager::TotalWatchRewardAds() { AnalyticsLog::Log("TOTAL_WATCH_REWARD_ADS"); }
void TrackingManager::TotalWatchAds() { AnalyticsLog::Log("TOTAL_ADS"); }
void TrackingManager::WatchAdsIngameDiamond() { AnalyticsLog::Log("WATCH_AD_INGAME_DIAMOND"); }
void TrackingManager::WatchAdsIngameTroop() { AnalyticsLog::Log("WATCH_AD_INGAME_TROOP"); }
void TrackingManager::WatchAdsWinX2() { AnalyticsLog::Log("WATCH_AD_WIN_X2"); }
void TrackingManager::WatchAdsIAPDiamond() { AnalyticsLog::Log("WATCH_AD_STORE_DIAMOND"); }
void TrackingManager::WatchAdsIAPGold() { AnalyticsLog::Log("WATCH_AD_STORE_GOLD"); }
void TrackingManager::WatchAdsGetKeyTreasure() { AnalyticsLog::Log("WATCH_AD_GET_KEY_TREASURE"); }
void TrackingManager::WatchAds1000Gold() { AnalyticsLog::Log("WATCH_AD_1000_GOLD"); }
void TrackingManager::WatchAdsSkipUpgrade() { AnalyticsLog::Log("WATCH_AD_SKIP_UPGRADE"); }
void TrackingManager::WatchAdsRenewDailyQuest() { AnalyticsLog::Log("WATCH_AD_RENEW_DAILY_QUEST"); }
void TrackingManager::WatchAdsX2DailyQuestChest() { AnalyticsLog::Log("WATCH_AD_X2_DAILY_QUEST_CHEST"); }
void TrackingManager::WatchAdsX2DailyReward() { AnalyticsLog::Log("WATCH_AD_X2_DAILY_REWARD"); }
void TrackingManager::WatchAdsX2LuckySpin() { AnalyticsLog::Log("WATCH_AD_X2_LUCKY_SPIN"); }
void TrackingManager::WatchAdsSpin() { AnalyticsLog::Log("WATCH_AD_SPIN"); }
void TrackingManager::WatchAdsDragon() { AnalyticsLog::Log("WATCH_AD_DRAGON"); }
void TrackingManager::WatchAdsImmortal() { AnalyticsLog::Log("WATCH_AD_IMMORTAL"); }

void TrackingManager::ShowInterstitial(const std::string& name) { AnalyticsLog::Log("INTERSTITIAL_" + Upper(name)); }

void TrackingManager::AdRefused(const std::string& placement) { AnalyticsLog::Log("AD_REFUSED_" + Upper(placement)); }

void TrackingManager::AdClosedEarly(const std::string& placement) {
  AnalyticsLog::Log("AD_CLOSED_EARLY_" + Upper(placement));
}
