/*
 * Builds one stat row from its two JSON fields.
 */
#include "game/core/Stats.h"

#include "game/core/ConfigJson.h"

Stats Stats::FromJson(const rc::JsonReader& r) {
  Stats s;
  s.stat = ConfigJson::ReadStat(r, "stat");
  s.value = ConfigJson::ReadFloat(r, "value");
  return s;
}
