#pragma once
// One entry of the daily quest table: which counter it reads, its target and its reward.
// Entries 11, 12 and 13 hold the rewards of the three quest chests.
#include <string>

#include "engine/assets/Assets.h"

struct QuestItem {
  int id = 0;
  std::string type;  ///< the counter it reads: "login", "earn_gold", "level", "kill_sword", ...
  std::string title;
  std::string description;
  int condition = 0;  ///< target value of the counter
  int goldReward = 0;
  int diamondReward = 0;

  /// Reads one entry. "id" and "condition" are required; the others default to "" and 0.
  /// Throws rc::AssetError naming the file and the field.
  static QuestItem FromJson(const rc::JsonReader& reader);
};
