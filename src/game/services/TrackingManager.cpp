#include "game/services/TrackingManager.h"

#include <algorithm>
#include <cctype>

#include "game/services/AnalyticsLog.h"

namespace {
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
  std::string upper = content;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  AnalyticsLog::Log("TUT_LV_" + std::to_string(level) + "_" + upper);
}
