#pragma once
// From which campaign level a troop class can be chosen on the upgrade screen.
// One row of the unlock table.
#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"

struct TroopUnlockCondition {
  CharacterClass characterClass = CharacterClass::None;
  int levelToUnlock = 0;  ///< the stored "level" (0-based) from which the class is available

  /// Reads {"characterClass": .., "levelToUnlock": 4}.
  static TroopUnlockCondition FromJson(const rc::JsonReader& r);
};
