#pragma once
// One base value of one stat, as a row of a class's entry in the base stat table.
// Plain data; the table (StatManager) owns the rows.
#include "engine/assets/Assets.h"
#include "game/core/Stat.h"

struct Stats {
  Stat stat = Stat::Health;
  float value = 0.f;

  /// Reads {"stat": 0 or "Health", "value": 120}; errors name the file and field path.
  static Stats FromJson(const rc::JsonReader& r);
};
