#pragma once
// One class's entry in the base stat table: the class and its list of stat rows.
// A class may have several entries; lookups walk them in table order.
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"
#include "game/core/Stats.h"

struct StatCharacterClass {
  CharacterClass characterClass = CharacterClass::None;
  std::vector<Stats> stats;

  /// Reads {"characterClass": .., "stats": [..]}.
  static StatCharacterClass FromJson(const rc::JsonReader& r);
};
