/*
 * Serialises the statistics record by walking one table of names and member pointers, so writing,
 * reading and the daily reset share a single list of fields. FromJsonText parses the text, and the
 * conversion to PlayerIndex runs through from_json.
 */
#include "game/core/PlayerIndex.h"

#include "game/core/StoredJson.h"

const std::array<PlayerIndex::Member, 12>& PlayerIndex::Members() {
  static const std::array<Member, 12> kMembers{{
      {"loginTimeInDay", &PlayerIndex::loginTimeInDay},
      {"goldEarnedInDay", &PlayerIndex::goldEarnedInDay},
      {"levelCompletedInDay", &PlayerIndex::levelCompletedInDay},
      {"swordKilledInDay", &PlayerIndex::swordKilledInDay},
      {"spearKilledInDay", &PlayerIndex::spearKilledInDay},
      {"onlineTimeInDay", &PlayerIndex::onlineTimeInDay},
      {"watchAdTimeInDay", &PlayerIndex::watchAdTimeInDay},
      {"useItemInDay", &PlayerIndex::useItemInDay},
      {"dailyQuestCompleted", &PlayerIndex::dailyQuestCompleted},
      {"totalOnline", &PlayerIndex::totalOnline},
      {"upgradeTime", &PlayerIndex::upgradeTime},
      {"megaUpgradeTime", &PlayerIndex::megaUpgradeTime},
  }};
  return kMembers;
}

void PlayerIndex::ResetPlayerIndex() {
  const auto& members = Members();
  // Clears by position, so a new daily counter must go before dailyQuestCompleted in the table and
  // this 8 must grow with it.
  for (size_t i = 0; i < 8; ++i) this->*members[i].field = 0;
}

void to_json(rc::Json& j, const PlayerIndex& p) {
  j = rc::Json::object();
  for (const auto& m : PlayerIndex::Members()) j[m.name] = p.*m.field;
}

void from_json(const rc::Json& j, PlayerIndex& p) {
  StoredJson::RequireObject(j);
  // Filled in a local first, so a throw on a later member leaves p as it was.
  PlayerIndex read;
  for (const auto& m : PlayerIndex::Members()) read.*m.field = StoredJson::GetInt(j, m.name);
  p = read;
}

std::string PlayerIndex::ToJsonText() const { return rc::Json(*this).dump(); }

std::optional<PlayerIndex> PlayerIndex::FromJsonText(std::string_view text, std::string& problem) {
  try {
    // Only StoredJson::Error becomes nullopt; another exception type would pass through to the
    // caller.
    return StoredJson::Parse(text).get<PlayerIndex>();
  } catch (const StoredJson::Error& e) {
    problem = e.what();
    return std::nullopt;
  }
}
