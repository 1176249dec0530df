/*
 * Turns game events into named reports and sends them at once through whichever services are
 * current. Level events go through LevelPair, which can send a numbered name as well as one with a
 * level parameter; events without a parameter go through Plain. Completed levels also reach the
 * social platform through SocialEventsManager, which calls back into Social(). The services sit in
 * one process-wide set that SetServices replaces, so a change takes effect with the next event
 * sent.
 */
#include "game/services/TrackingManager.h"

#include "game/services/LocalAnalyticsService.h"
#include "game/services/LocalAttributionService.h"
#include "game/services/LocalSocialPlatformService.h"
#include "game/services/SocialEventsManager.h"

namespace {

struct Services {
  std::shared_ptr<IAnalyticsService> analytics = std::make_shared<LocalAnalyticsService>();
  std::shared_ptr<IAttributionService> attribution = std::make_shared<LocalAttributionService>();
  std::shared_ptr<ISocialPlatformService> social = std::make_shared<LocalSocialPlatformService>();
};

// Built on first use, so an event sent before SetServices still finds the local services in place.
Services& Current() {
  static Services services;
  return services;
}

// The pair every level event sends: the numbered name while the level is in the numbered range,
// then the name with the level as a parameter (a number for analytics, its text for attribution).
void LevelPair(const std::string& numbered, bool inRange, const char* analyticsName, const char* attributionName,
               int level) {
  // For StartLevel(12) both services get LEVEL_START_12; then analytics gets LEVEL_START with the
  // number 12 and attribution gets LEVEL_START_ with the text "12". StartLevel(36) sends only the
  // second pair.
  const std::string n = std::to_string(level);
  if (inRange) {
    TrackingManager::Analytics().LogEvent(numbered + n);
    TrackingManager::Attribution().TrackEvent(numbered + n);
  }
  TrackingManager::Analytics().LogEvent(analyticsName, TrackingManager::PARAM_GAME_LEVEL, level);
  TrackingManager::Attribution().TrackEvent(attributionName, {{TrackingManager::PARAM_GAME_LEVEL, n}});
}

}  // namespace

void TrackingManager::SetServices(std::shared_ptr<IAnalyticsService> analytics,
                                  std::shared_ptr<IAttributionService> attribution,
                                  std::shared_ptr<ISocialPlatformService> social) {
  // A null argument puts a new local service in that place, so the accessors below always have an
  // object to return. A reference taken from them earlier should not be kept, since replacing a
  // service may destroy it.
  Services& s = Current();
  s.analytics = analytics ? std::move(analytics) : std::make_shared<LocalAnalyticsService>();
  s.attribution = attribution ? std::move(attribution) : std::make_shared<LocalAttributionService>();
  s.social = social ? std::move(social) : std::make_shared<LocalSocialPlatformService>();
}

IAnalyticsService& TrackingManager::Analytics() { return *Current().analytics; }
IAttributionService& TrackingManager::Attribution() { return *Current().attribution; }
ISocialPlatformService& TrackingManager::Social() { return *Current().social; }
void TrackingManager::ResetForTests() { SetServices(nullptr, nullptr, nullptr); }

std::string TrackingManager::ToUpperAscii(std::string text) {
  // The explicit range keeps the result independent of the locale, which toupper would not.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

void TrackingManager::StartLevel(int level) {
  LevelPair("LEVEL_START_", level <= LAST_NUMBERED_LEVEL, "LEVEL_START", "LEVEL_START_", level);
}

// Sends the numbered name itself because the social platform is told too, between analytics and
// attribution. Level 35 is the last with a numbered name; level 36 sends only the parameter
// events.
void TrackingManager::CompleteLevel(int level) {
  const bool numbered = level <= LAST_NUMBERED_LEVEL;
  if (numbered) {
    const std::string name = "COMPLETE_LEVEL_" + std::to_string(level);
    Analytics().LogEvent(name);
    SocialEventsManager::TrackingCompleteLevel(level);
    Attribution().TrackEvent(name);
  }
  // False because the numbered events have already gone out above; passing numbered would send
  // them twice.
  LevelPair("COMPLETE_LEVEL_", false, "COMPLETE_LEVEL", "COMPLETE_LEVEL", level);
}

void TrackingManager::RestartLevel(int level) {
  LevelPair("RESTART_LEVEL_", level <= LAST_NUMBERED_LEVEL, "RESTART_LEVEL_", "RESTART_LEVEL_", level);
}

void TrackingManager::FailLevel(int level) {
  LevelPair("FAIL_LEVEL_", level <= LAST_NUMBERED_LEVEL, "FAIL_LEVEL_", "FAIL_LEVEL_", level);
}

void TrackingManager::CompleteLevelZombie(int level) {
  // Strictly below the limit, unlike the normal levels: day 49 is numbered, day 50 is not.
  const bool numbered = level < ZOMBIE_NUMBERED_LIMIT;
  if (numbered) {
    const std::string name = "COMPLETE_LEVEL_ZOMBIE_" + std::to_string(level);
    Analytics().LogEvent(name);
    Attribution().TrackEvent(name);
    SocialEventsManager::TrackingCompleteLevel(level);
  }
  LevelPair("COMPLETE_LEVEL_ZOMBIE_", false, "COMPLETE_LEVEL_ZOMBIE_", "COMPLETE_LEVEL_ZOMBIE_", level);
}

void TrackingManager::FailLevelZombie(int level) {
  LevelPair("FAIL_LEVEL_ZOMBIE_", level < ZOMBIE_NUMBERED_LIMIT, "FAIL_LEVEL_ZOMBIE_", "FAIL_LEVEL_ZOMBIE_", level);
}

void TrackingManager::Plain(const char* name) {
  Analytics().LogEvent(name);
  Attribution().TrackEvent(name);
}

void TrackingManager::TotalWatchRewardAds() { Plain("TOTAL_WATCH_REWARD_ADS"); }
void TrackingManager::TotalWatchAds() { Plain("TOTAL_ADS"); }
void TrackingManager::WatchAdsIngameDiamond() { Plain("WATCH_AD_INGAME_DIAMOND"); }
void TrackingManager::WatchAdsIngameTroop() { Plain("WATCH_AD_INGAME_TROOP"); }
void TrackingManager::WatchAdsWinX2() { Plain("WATCH_AD_WIN_X2"); }
void TrackingManager::WatchAdsIAPDiamond() { Plain("WATCH_AD_STORE_DIAMOND"); }
void TrackingManager::WatchAdsIAPGold() { Plain("WATCH_AD_STORE_GOLD"); }
void TrackingManager::WatchAdsGetKeyTreasure() { Plain("WATCH_AD_GET_KEY_TREASURE"); }
void TrackingManager::WatchAds1000Gold() { Plain("WATCH_AD_1000_GOLD"); }
void TrackingManager::WatchAdsSkipUpgrade() { Plain("WATCH_AD_SKIP_UPGRADE"); }
void TrackingManager::WatchAdsRenewDailyQuest() { Plain("WATCH_AD_RENEW_DAILY_QUEST"); }
void TrackingManager::WatchAdsX2DailyQuestChest() { Plain("WATCH_AD_X2_DAILY_QUEST_CHEST"); }
void TrackingManager::WatchAdsX2DailyReward() { Plain("WATCH_AD_X2_DAILY_REWARD"); }
void TrackingManager::WatchAdsX2LuckySpin() { Plain("WATCH_AD_X2_LUCKY_SPIN"); }
void TrackingManager::WatchAdsSpin() { Plain("WATCH_AD_SPIN"); }
void TrackingManager::WatchAdsDragon() { Plain("WATCH_AD_DRAGON"); }
void TrackingManager::WatchAdsImmortal() { Plain("WATCH_AD_IMMORTAL"); }
void TrackingManager::UpgradeCounter() { Plain("UPGRADE_COUNTER"); }
void TrackingManager::LoseWithoutMiner() { Plain("NO_BUY_MINER_LOSE"); }
void TrackingManager::InAppReview() { Plain("IN_APP_REVIEW_IMPRESSION"); }

// The temporary string lives until the whole statement ends, so the pointer stays valid while
// Plain runs. For "shop" the name is INTERSTITIAL_SHOP.
void TrackingManager::ShowInterstitial(const std::string& name) { Plain(("INTERSTITIAL_" + ToUpperAscii(name)).c_str()); }

void TrackingManager::AdRefused(const std::string& placement) { Plain(("AD_REFUSED_" + ToUpperAscii(placement)).c_str()); }
void TrackingManager::AdClosedEarly(const std::string& placement) {
  Plain(("AD_CLOSED_EARLY_" + ToUpperAscii(placement)).c_str());
}

// Only letter case changes: "drag camera" at level 1 gives "TUT_LV_1_DRAG CAMERA", with the space
// kept. No level limit applies to these names.
void TrackingManager::PlayerDoStep(const std::string& content, int level) {
  Plain(("TUT_LV_" + std::to_string(level) + "_" + ToUpperAscii(content)).c_str());
}
