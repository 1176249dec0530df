#pragma once
// One battlefield theme and the range of campaign levels it covers.
// Plain record of the map table.
#include <string>

#include "engine/assets/Assets.h"
#include "game/core/MapType.h"

struct MapConfig {
  MapType type = MapType::Normal;
  int levelStart = 0;  ///< first level of the range, inclusive
  int levelEnd = 0;    ///< last level of the range, inclusive
  std::string mapBackground;  ///< name of the background picture the renderer draws

  /// Reads {"type": .., "levelStart": 0, "levelEnd": 7, "mapBackground": ".."}.
  static MapConfig FromJson(const rc::JsonReader& r);
};
