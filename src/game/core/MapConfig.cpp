/*
 * Builds one theme record from its JSON object; only mapBackground is read with a default, the
 * empty string.
 */
#include "game/core/MapConfig.h"

#include "game/core/ConfigJson.h"

MapConfig MapConfig::FromJson(const rc::JsonReader& r) {
  MapConfig m;
  m.type = ConfigJson::ReadMapType(r, "type");
  m.levelStart = ConfigJson::ReadInt(r, "levelStart");
  m.levelEnd = ConfigJson::ReadInt(r, "levelEnd");
  m.mapBackground = ConfigJson::ReadString(r, "mapBackground", "");
  return m;
}
