/*
 * Loads the unlock rows from an asset or from parsed JSON and looks a class up by scanning them in
 * table order.
 */
#include "game/core/TroopUnlockManager.h"

#include "game/core/ConfigJson.h"

int TroopUnlockManager::GetCondidtion(CharacterClass choosenClass) const {
  // The scan stops at the first row for the class, so a second one has no effect.
  for (const TroopUnlockCondition& c : conditions)
    if (c.characterClass == choosenClass) return c.levelToUnlock;
  return 0;
}

TroopUnlockManager TroopUnlockManager::FromJson(const rc::JsonReader& r) {
  TroopUnlockManager m;
  ConfigJson::ForEach(r, "conditions",
                      [&](const rc::JsonReader& e) { m.conditions.push_back(TroopUnlockCondition::FromJson(e)); });
  return m;
}

TroopUnlockManager TroopUnlockManager::Load(const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  return FromJson(rc::JsonReader(j, ConfigJson::FileOf(asset)));
}
