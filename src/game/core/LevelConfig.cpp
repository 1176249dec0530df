/*
 * Reads the level table and answers per-level questions from it. FromJson fills the three lists;
 * LoadSpawnScripts then walks the campaign and zombie lists to replace their scripts, so the table
 * has to be filled before it runs. Campaign lookups go through Entry, which may pick a test entry
 * and otherwise falls back to EntryOrFirst, where a bad level number becomes a usable entry.
 * Zombie lookups go straight to EntryOrFirst.
 */
#include "game/core/LevelConfig.h"

#include "engine/core/Log.h"
#include "game/core/ConfigJson.h"

namespace {

const LevelConfig::Config& EmptyConfig() {
  // Being static, the entry outlives the call, so references handed out from here stay valid.
  static const LevelConfig::Config empty;
  return empty;
}

// Out-of-range numbers come from old saves or hand-typed flags; the campaign wraps to its
// start, so that is where they land.
const LevelConfig::Config& EntryOrFirst(const std::vector<LevelConfig::Config>& list, int level, const char* what) {
  if (list.empty()) {
    rc::Log::WarnOnce(std::string("level-table-empty-") + what, std::string("level table has no ") + what);
    return EmptyConfig();
  }
  if (level < 0 || level >= static_cast<int>(list.size())) {
    // The kind and number are part of the key, so level 57 and level 58 each get their own
    // warning.
    rc::Log::WarnOnce(std::string("level-out-of-range-") + what + std::to_string(level),
                      std::string(what) + " " + std::to_string(level) + " is not in the level table; playing " +
                          what + " 0");
    return list.front();
  }
  return list[static_cast<size_t>(level)];
}

// Turns "Level 7b" into "7b". The name is a copy, so the script keeps its own, and each search
// resumes where the last cut was made.
std::string WithoutLevelWord(std::string name) {
  static const std::string word = "Level ";
  for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at)) name.erase(at, word.size());
  return name;
}

LevelConfig::Config ReadConfig(const rc::JsonReader& r, bool spawnerRequired) {
  LevelConfig::Config c;
  c.enemyBonusCoin = ConfigJson::ReadInt(r, "enemyBonusCoin", 0);
  c.buttonToDeactivateIndex = ConfigJson::ReadIntArray(r, "buttonToDeactivateIndex", /*optional=*/true);
  c.goldReward = ConfigJson::ReadInt(r, "goldReward", 0);
  // Campaign and zombie entries may omit the script; they keep the empty default until
  // LoadSpawnScripts installs theirs. Test entries must give one, because GetTestingLevel matches
  // on its name.
  if (!spawnerRequired && (!r.Has("enemySpawnerConfig") || r.json()["enemySpawnerConfig"].is_null())) return c;
  const rc::Json& s = r.At("enemySpawnerConfig");
  if (s.is_string()) {
    c.enemySpawnerConfig = EnemySpawnerConfig::Load(s.get<std::string>());
  } else if (s.is_object()) {
    rc::JsonReader inline_ = r.Child("enemySpawnerConfig");
    c.enemySpawnerConfig =
        std::make_shared<EnemySpawnerConfig>(EnemySpawnerConfig::FromJson(inline_, ConfigJson::ReadString(inline_, "name")));
  } else {
    r.Fail("enemySpawnerConfig", "has the wrong type (an asset path or a script object is expected)");
  }
  return c;
}

}  // namespace

const LevelConfig::Config& LevelConfig::BaseEntry(int level) const { return EntryOrFirst(configs, level, "level"); }

const LevelConfig::Config& LevelConfig::GetTestingLevel(int level) const {
  if (testLevels_) {
    auto it = testLevels_->find(std::to_string(level));
    // With "7" mapped to "7b", level 7 finds the entry whose script is "Level 7b". The stored
    // value has to be the bare suffix; when nothing matches, control falls through to the ordinary
    // entry.
    if (it != testLevels_->end())
      for (const Config& t : testingLevels)
        if (WithoutLevelWord(t.enemySpawnerConfig->name) == it->second) return t;
  }
  return BaseEntry(level);
}

// One choice serves script, locked buttons, reward and bonus, so a substituted level takes all
// four from the same test entry.
const LevelConfig::Config& LevelConfig::Entry(int level) const {
  if (testLevels_ && testLevels_->count(std::to_string(level))) return GetTestingLevel(level);
  return BaseEntry(level);
}

std::shared_ptr<EnemySpawnerConfig> LevelConfig::GetSpawnerConfig(int level) const {
  return Entry(level).enemySpawnerConfig;
}

const std::vector<int>& LevelConfig::GetDeactivateIndexs(int level) const { return Entry(level).buttonToDeactivateIndex; }

int LevelConfig::GetGoldReward(int level) const { return Entry(level).goldReward; }

float LevelConfig::GetEnemyBonusCoin(int level) const { return static_cast<float>(Entry(level).enemyBonusCoin); }

std::shared_ptr<EnemySpawnerConfig> LevelConfig::GetZombieSpawnerConfig(int level) const {
  return EntryOrFirst(zombieLevels, level, "zombie day").enemySpawnerConfig;
}

void LevelConfig::SetBaseLevel(int index, std::shared_ptr<EnemySpawnerConfig> spawnerConfig) {
  // Turning away null keeps the promise that an entry's script can be used without a check.
  if (index < 0 || index >= NumberOfConfig() || !spawnerConfig) {
    spdlog::warn("SetBaseLevel({}): no such level or no script; ignored", index);
    return;
  }
  configs[static_cast<size_t>(index)].enemySpawnerConfig = std::move(spawnerConfig);
}

void LevelConfig::SetZombieLevel(int index, std::shared_ptr<EnemySpawnerConfig> spawnerConfig) {
  if (index < 0 || index >= NumberOfZombieConfig() || !spawnerConfig) {
    spdlog::warn("SetZombieLevel({}): no such day or no script; ignored", index);
    return;
  }
  zombieLevels[static_cast<size_t>(index)].enemySpawnerConfig = std::move(spawnerConfig);
}

std::string LevelConfig::BaseLevelAsset(int index) { return "Levels/Base/Level " + std::to_string(index); }

std::string LevelConfig::ZombieLevelAsset(int index) { return "Levels/Zombie/Level_Zombie_" + std::to_string(index); }

// An asset that fails to load throws halfway, with earlier entries already replaced, so MainModel
// runs this on a local table before installing it.
void LevelConfig::LoadSpawnScripts() {
  for (int i = 0; i < NumberOfConfig(); ++i) SetBaseLevel(i, EnemySpawnerConfig::Load(BaseLevelAsset(i)));
  for (int i = 0; i < NumberOfZombieConfig(); ++i) SetZombieLevel(i, EnemySpawnerConfig::Load(ZombieLevelAsset(i)));
}

LevelConfig LevelConfig::FromJson(const rc::JsonReader& r) {
  LevelConfig t;
  ConfigJson::ForEach(r, "configs", [&](const rc::JsonReader& e) { t.configs.push_back(ReadConfig(e, false)); });
  ConfigJson::ForEach(r, "zombieLevels", [&](const rc::JsonReader& e) { t.zombieLevels.push_back(ReadConfig(e, false)); });
  ConfigJson::ForEach(
      r, "testingLevels", [&](const rc::JsonReader& e) { t.testingLevels.push_back(ReadConfig(e, true)); },
      /*optional=*/true);
  return t;
}

LevelConfig LevelConfig::Load(const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  return FromJson(rc::JsonReader(j, ConfigJson::FileOf(asset)));
}
