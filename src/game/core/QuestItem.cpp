/*
 * Copies one JSON object into a quest entry returned by value, so a read that throws leaves the
 * caller no half-filled entry.
 */
#include "game/core/QuestItem.h"

QuestItem QuestItem::FromJson(const rc::JsonReader& r) {
  QuestItem q;
  q.id = r.Get<int>("id");
  q.type = r.Get<std::string>("type", "");
  q.title = r.Get<std::string>("title", "");
  q.description = r.Get<std::string>("description", "");
  q.condition = r.Get<int>("condition");
  q.goldReward = r.Get<int>("gold_reward", 0);
  q.diamondReward = r.Get<int>("diamond_reward", 0);
  return q;
}
