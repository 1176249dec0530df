#pragma once
// The daily quest table, read from the quest JSON text handed to the model at start-up:
// {"quests":[{"id":1,"type":"login","title":...,"condition":3,"gold_reward":100,...}, ...]}.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/QuestItem.h"

struct Quests {
  std::vector<QuestItem> quests;

  /// The first entry with that id, or nullptr. The pointer is valid until the table is replaced.
  const QuestItem* GetItem(int id) const;

  /// Parses the quest text; `file` names it in errors. Throws rc::AssetError on malformed JSON
  /// or a missing or mistyped field (naming the field, e.g. "quests[2].condition").
  static Quests FromJsonText(std::string_view text, const std::string& file);
};
