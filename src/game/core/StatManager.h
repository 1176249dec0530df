#pragma once
// The base stat table ("BaseStat"): health, damage, cost, training time and the rest for every
// class, player and enemy alike. Units derive their stats from it; read-only during play.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"
#include "game/core/Stat.h"
#include "game/core/StatCharacterClass.h"

class StatManager {
 public:
  static constexpr const char* ASSET = "BaseStat";

  std::vector<StatCharacterClass> statCharacterClasses;

  /// The base value of `troopStat` for `troopClass`: the first row with that stat in the first
  /// entry of that class that lists it (entries and rows in table order); 0 when none does.
  float GetStat(CharacterClass troopClass, Stat troopStat) const;

  /// Reads the table from an already parsed asset.
  static StatManager FromJson(const rc::JsonReader& r);
  /// Loads config/<asset>.json; throws rc::AssetError naming the file and field on bad data.
  static StatManager Load(const std::string& asset = ASSET);
};
