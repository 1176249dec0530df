/*
 * Loads an enemy spawn script and manages its spawn list. FromJson fills the list from
 * "enemyToSpawns" and only stores the troopIndexs text; the list is rebuilt from that text when
 * InitTroop is called. ResetConfig clears the battle flags but keeps the entries and their order.
 */
#include "game/core/EnemySpawnerConfig.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "game/core/ConfigJson.h"

void EnemySpawnerConfig::ResetConfig() {
  for (EnemyToSpawn& e : enemyToSpawns) e.isSpawned = false;
}

void EnemySpawnerConfig::InitTroop() {
  bool blank = true;
  // The cast matters because isspace is undefined for negative char values.
  for (char c : troopIndexs)
    if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
  if (blank) return;

  std::vector<EnemyToSpawn> list;
  size_t start = 0;
  // Splits at each single blank, so a doubled or trailing blank yields an empty piece, which is
  // warned about and skipped.
  while (start <= troopIndexs.size()) {
    size_t end = troopIndexs.find(' ', start);
    if (end == std::string::npos) end = troopIndexs.size();
    const std::string piece = troopIndexs.substr(start, end - start);
    int number = -1;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    std::optional<CharacterClass> c;
    // The whole piece must be consumed: "4x" parses as 4 but stops early and is rejected.
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) c = CharacterClassFromInt(number);
    if (c) {
      EnemyToSpawn e;
      e.characterClass = *c;
      list.push_back(e);
    } else {
      spdlog::warn("spawn script '{}': troopIndexs piece '{}' is not a class number; skipped", name, piece);
    }
    start = end + 1;
  }
  // Replaces the old list even when no piece was valid, which leaves it empty.
  enemyToSpawns = std::move(list);
}

EnemySpawnerConfig EnemySpawnerConfig::FromJson(const rc::JsonReader& r, const std::string& assetName) {
  EnemySpawnerConfig s;
  s.name = assetName;
  s.prepareTime = ConfigJson::ReadFloat(r, "prepareTime", 10.f);
  s.spawnDuration = ConfigJson::ReadFloat(r, "spawnDuration", 3.f);
  s.troopIndexs = ConfigJson::ReadString(r, "troopIndexs", "");
  ConfigJson::ForEach(
      r, "enemyCharacterLevelConfigs",
      [&](const rc::JsonReader& e) { s.enemyCharacterLevelConfigs.push_back(EnemyCharacterLevelConfig::FromJson(e)); },
      /*optional=*/true);
  // Unlike the class settings above, this list is required; a script without it fails to load.
  ConfigJson::ForEach(r, "enemyToSpawns",
                      [&](const rc::JsonReader& e) { s.enemyToSpawns.push_back(EnemyToSpawn::FromJson(e)); });
  return s;
}

std::shared_ptr<EnemySpawnerConfig> EnemySpawnerConfig::Load(const std::string& assetPath) {
  rc::Json j = rc::Assets::LoadJson(assetPath);
  // Keeps what follows the last slash: "Levels/Base/Level 3" becomes "Level 3".
  const size_t slash = assetPath.find_last_of('/');
  const std::string assetName = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
  return std::make_shared<EnemySpawnerConfig>(FromJson(rc::JsonReader(j, ConfigJson::FileOf(assetPath)), assetName));
}
