#pragma once
// The battlefield theme table ("MapManager"): which theme a campaign level is played in.
// Read-only during play.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/MapConfig.h"

class MapConfigManager {
 public:
  static constexpr const char* ASSET = "MapManager";

  std::vector<MapConfig> configs;

  /// The first entry (in table order) with levelStart <= level <= levelEnd; the first entry
  /// when none holds the level; a plain Normal theme when the table is empty. The reference
  /// stays valid while this table lives and is not changed.
  const MapConfig& GetMapByLevel(int level) const;

  static MapConfigManager FromJson(const rc::JsonReader& r);
  /// Loads config/<asset>.json; throws rc::AssetError naming the file and field on bad data.
  static MapConfigManager Load(const std::string& asset = ASSET);
};
