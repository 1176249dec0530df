#pragma once
// Builds the names of the events the game reports (level start, completion, failure, tutorial
// steps) and sends them to the analytics log.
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
};
