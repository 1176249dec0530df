/*
 * Reads one unlock row, taking the class and its level through the shared ConfigJson readers.
 */
#include "game/core/TroopUnlockCondition.h"

#include "game/core/ConfigJson.h"

TroopUnlockCondition TroopUnlockCondition::FromJson(const rc::JsonReader& r) {
  TroopUnlockCondition c;
  c.characterClass = ConfigJson::ReadCharacterClass(r, "characterClass");
  c.levelToUnlock = ConfigJson::ReadInt(r, "levelToUnlock");
  return c;
}
