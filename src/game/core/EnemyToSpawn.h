#pragma once
// One entry of an enemy spawn list: which class to buy next, and whether buying it sends the
// enemy army to attack. `isSpawned` is battle state, cleared between battles.
#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"

struct EnemyToSpawn {
  CharacterClass characterClass = CharacterClass::Sword;
  bool isSpawned = false;         ///< this battle has already spawned the entry
  bool willChangeStatus = false;  ///< spawning it switches the enemy army to Attack

  /// Reads {"characterClass": .., "willChangeStatus": false, "isSpawned": false}; both flags
  /// are optional and default to false.
  static EnemyToSpawn FromJson(const rc::JsonReader& r);
};
