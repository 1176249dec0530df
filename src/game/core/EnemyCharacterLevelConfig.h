#pragma once
// How strong one enemy class is in a level and which skin tier it wears ("red_" + level).
// Plain record of a spawn script.
#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"

struct EnemyCharacterLevelConfig {
  CharacterClass characterClass = CharacterClass::Sword;
  int level = 0;          ///< skin tier 0..3 of that class's enemy units
  float statRatio = 1.f;  ///< multiplier on the class's base health and damage

  /// Reads {"characterClass": .., "level": 1, "statRatio": 1.2}; statRatio defaults to 1.
  static EnemyCharacterLevelConfig FromJson(const rc::JsonReader& r);
};
