#pragma once
// The troop unlock table ("TroopUnlockManager"): the campaign level from which each class
// shows as available on the upgrade screen. Read-only during play.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"
#include "game/core/TroopUnlockCondition.h"

class TroopUnlockManager {
 public:
  static constexpr const char* ASSET = "TroopUnlockManager";

  std::vector<TroopUnlockCondition> conditions;

  /// The `levelToUnlock` of the first condition for `choosenClass`; 0 (available from the
  /// start) when the table has none for it.
  int GetCondidtion(CharacterClass choosenClass) const;

  static TroopUnlockManager FromJson(const rc::JsonReader& r);
  /// Loads config/<asset>.json; throws rc::AssetError naming the file and field on bad data.
  static TroopUnlockManager Load(const std::string& asset = ASSET);
};
