#pragma once
// Small conversions between the game's enumerations that several subsystems need.
// Kept apart from the enumerations so each of those stays a plain list of values.
#include "game/core/CharacterClass.h"

class GameExtension {
 public:
  /// The troop index (0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant) of a buyable
  /// class; -1 for every other class, the archer tower included.
  static constexpr int ClassToTroopIndex(CharacterClass characterClass) {
    switch (characterClass) {
      case CharacterClass::Sword: return 0;
      case CharacterClass::Wizard: return 1;
      case CharacterClass::Spear: return 2;
      case CharacterClass::Miner: return 3;
      case CharacterClass::Archer: return 4;
      case CharacterClass::Giant: return 5;
      default: return -1;
    }
  }
};
