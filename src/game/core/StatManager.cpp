/*
 * Loads the base stat table and answers lookups by scanning it, with no index to keep in step.
 */
#include "game/core/StatManager.h"

#include "game/core/ConfigJson.h"

float StatManager::GetStat(CharacterClass troopClass, Stat troopStat) const {
  for (const StatCharacterClass& entry : statCharacterClasses) {
    if (entry.characterClass != troopClass) continue;
    // An entry that lacks the stat does not end the search; a later entry of the same class may
    // still supply it.
    for (const Stats& s : entry.stats)
      if (s.stat == troopStat) return s.value;
  }
  return 0.f;
}

StatManager StatManager::FromJson(const rc::JsonReader& r) {
  StatManager m;
  ConfigJson::ForEach(r, "statCharacterClasses",
                      [&](const rc::JsonReader& e) { m.statCharacterClasses.push_back(StatCharacterClass::FromJson(e)); });
  return m;
}

StatManager StatManager::Load(const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  return FromJson(rc::JsonReader(j, ConfigJson::FileOf(asset)));
}
