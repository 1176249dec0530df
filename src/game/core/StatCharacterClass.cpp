/*
 * Reads one class entry, appending its stat rows as ForEach hands them over, without merging rows
 * that repeat a stat.
 */
#include "game/core/StatCharacterClass.h"

#include "game/core/ConfigJson.h"

StatCharacterClass StatCharacterClass::FromJson(const rc::JsonReader& r) {
  StatCharacterClass e;
  e.characterClass = ConfigJson::ReadCharacterClass(r, "characterClass");
  ConfigJson::ForEach(r, "stats", [&](const rc::JsonReader& s) { e.stats.push_back(Stats::FromJson(s)); });
  return e;
}
