/*
 * Turns the quest text into a list of entries and finds one by a linear scan.
 */
#include "game/core/Quests.h"

const QuestItem* Quests::GetItem(int id) const {
  // Duplicate ids are not rejected on load; the earlier entry hides the later one.
  for (const QuestItem& q : quests)
    if (q.id == id) return &q;
  return nullptr;
}

Quests Quests::FromJsonText(std::string_view text, const std::string& file) {
  rc::Json j = rc::Assets::Parse(std::string(text), file);
  rc::JsonReader root(j, file);
  const rc::Json& list = root.At("quests");
  // Checked before the loop, because a JSON object also has a size and would otherwise be walked
  // like a list.
  if (!list.is_array()) root.Fail("quests", "is not an array");
  Quests out;
  rc::JsonReader items(list, file, "quests");
  out.quests.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) out.quests.push_back(QuestItem::FromJson(items.Element(i)));
  return out;
}
