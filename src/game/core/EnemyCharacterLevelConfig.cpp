/*
 * Reads one enemy class's level settings; class and level are required, and the ratio falls back
 * to 1.
 */
#include "game/core/EnemyCharacterLevelConfig.h"

#include "game/core/ConfigJson.h"

EnemyCharacterLevelConfig EnemyCharacterLevelConfig::FromJson(const rc::JsonReader& r) {
  EnemyCharacterLevelConfig c;
  c.characterClass = ConfigJson::ReadCharacterClass(r, "characterClass");
  c.level = ConfigJson::ReadInt(r, "level");
  c.statRatio = ConfigJson::ReadFloat(r, "statRatio", 1.f);
  return c;
}
