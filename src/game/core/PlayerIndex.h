#pragma once
// The player's daily and lifetime statistics: the counters daily quests and achievements read.
// Kept in the save store as one JSON object ("player-index") with the twelve members in this order.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

struct PlayerIndex {
  // Daily counters (set back to 0 by ResetPlayerIndex).
  int loginTimeInDay = 0;
  int goldEarnedInDay = 0;
  int levelCompletedInDay = 0;
  int swordKilledInDay = 0;
  int spearKilledInDay = 0;
  int onlineTimeInDay = 0;
  int watchAdTimeInDay = 0;
  int useItemInDay = 0;
  // Lifetime counters (kept by ResetPlayerIndex).
  int dailyQuestCompleted = 0;
  int totalOnline = 0;
  int upgradeTime = 0;
  int megaUpgradeTime = 0;

  bool operator==(const PlayerIndex&) const = default;

  /// Zeroes the eight daily counters; the four lifetime counters keep their values.
  void ResetPlayerIndex();

  /// The stored text: {"loginTimeInDay":0,...,"megaUpgradeTime":0}, no white space.
  std::string ToJsonText() const;
  /// Reads a stored text. Every one of the twelve members must be there as a 32-bit integer
  /// (other members are ignored); otherwise nullopt, with the reason in `problem`.
  static std::optional<PlayerIndex> FromJsonText(std::string_view text, std::string& problem);

  /// The member names and pointers in stored order; the first eight are the daily counters.
  struct Member {
    const char* name;
    int PlayerIndex::*field;
  };
  static const std::array<Member, 12>& Members();
};

/// JSON writer and reader of the record (the only ones the game uses for it). from_json throws
/// StoredJson::Error on a missing or mistyped member.
void to_json(rc::Json& j, const PlayerIndex& p);
void from_json(const rc::Json& j, PlayerIndex& p);
