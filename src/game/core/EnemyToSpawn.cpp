/*
 * Reads one spawn list entry; the class is required, while either flag may be left out and is then
 * false.
 */
#include "game/core/EnemyToSpawn.h"

#include "game/core/ConfigJson.h"

EnemyToSpawn EnemyToSpawn::FromJson(const rc::JsonReader& r) {
  EnemyToSpawn e;
  e.characterClass = ConfigJson::ReadCharacterClass(r, "characterClass");
  e.isSpawned = ConfigJson::ReadBool(r, "isSpawned", false);
  e.willChangeStatus = ConfigJson::ReadBool(r, "willChangeStatus", false);
  return e;
}
