/*
 * Parses the theme table in file order, which also decides the lookup: where level ranges overlap,
 * the earlier entry wins.
 */
#include "game/core/MapConfigManager.h"

#include "game/core/ConfigJson.h"

const MapConfig& MapConfigManager::GetMapByLevel(int level) const {
  for (const MapConfig& m : configs)
    if (m.levelStart <= level && level <= m.levelEnd) return m;
  // Static, so the reference returned for an empty table outlives the call.
  static const MapConfig fallback;
  return configs.empty() ? fallback : configs.front();
}

MapConfigManager MapConfigManager::FromJson(const rc::JsonReader& r) {
  MapConfigManager m;
  ConfigJson::ForEach(r, "configs", [&](const rc::JsonReader& e) { m.configs.push_back(MapConfig::FromJson(e)); });
  return m;
}

MapConfigManager MapConfigManager::Load(const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  return FromJson(rc::JsonReader(j, ConfigJson::FileOf(asset)));
}
