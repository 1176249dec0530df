/*
 * Loads the game's data files through their own loaders, checks the values, and gathers problems
 * and counts into one result. Checker covers the configuration tables; free functions cover rigs,
 * sounds, panels and house ads and append to the same list. Loader errors are caught close to
 * where they arise, so one broken file does not keep the later steps from running. Main prints the
 * result and turns it into a return code.
 */
#include "game/app/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/IconNames.h"
#include "engine/ui/Panels.h"
#include "game/app/PanelChecks.h"
#include "game/services/ads/AdServices.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdSettings.h"
#include "game/core/ConfigJson.h"
#include "game/core/DefencePositionConfig.h"
#include "game/core/FakePlayerConfig.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/core/LevelConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/StatManager.h"
#include "game/core/TroopUnlockManager.h"

namespace {

using Problem = AssetCheck::Problem;

// Uses default stream formatting, so whole numbers print without a decimal part: -2 gives "-2" and
// 0.5 gives "0.5". Six significant digits are kept, so 1234567 reads "1.23457e+06".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string At(const std::string& prefix, const std::string& field) { return prefix + field; }

// Indexed("configs", 3) gives "configs[3]"; callers append ".field" to it to name a field of the
// entry.
std::string Indexed(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The classes are listed by name, so a zombie class added to the enum must be added here too, or
// ZombieScript reports it.
bool IsZombie(CharacterClass c) {
  return c == CharacterClass::Zombie_Archer || c == CharacterClass::Zombie_Giant || c == CharacterClass::Zombie_Normal ||
         c == CharacterClass::Zombie_Run || c == CharacterClass::Zombie_Sword;
}

// A negative troop index is taken to mean that the class has no purchase button.
bool IsBuyable(CharacterClass c) { return GameExtension::ClassToTroopIndex(c) >= 0; }

// Checks the configuration tables and writes problems and counts into the Result it was given.
// That Result is held by reference and must outlive the Checker. A table that does not load yields
// its loader error, and the checks that need it are skipped.
class Checker {
 public:
  explicit Checker(AssetCheck::Result& result) : r_(result) {}

  void Add(const std::string& file, const std::string& field, const std::string& message) {
    r_.problems.push_back({file, field, message});
  }

  /// Runs a load step; a loader error becomes one problem and the step's checks are skipped.
  bool Guard(const std::string& file, const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const rc::AssetError& e) {
      // Rebuilds the file and field prefix that a loader message may start with and cuts it off,
      // because Problem::Line puts both in front again. A message that does not start with it is
      // kept whole.
      const std::string prefix = e.file() + (e.field().empty() ? "" : ": field '" + e.field() + "'") + ": ";
      std::string what = e.what();
      Add(e.file(), e.field(), what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what);
    } catch (const std::exception& e) {
      // Other exceptions carry no file or field, so the file named by the caller is used.
      Add(file, "", e.what());
    }
    return false;
  }

  // --- base stats ------------------------------------------------------------------------
  void BaseStats() {
    const std::string file = ConfigJson::FileOf(StatManager::ASSET);
    StatManager table;
    if (!Guard(file, [&] { table = StatManager::Load(); })) return;
    std::set<CharacterClass> seen;
    for (size_t i = 0; i < table.statCharacterClasses.size(); ++i) {
      const StatCharacterClass& e = table.statCharacterClasses[i];
      const std::string path = Indexed("statCharacterClasses", i);
      if (e.characterClass == CharacterClass::None) Add(file, path + ".characterClass", "None is not a class with stats");
      seen.insert(e.characterClass);
      for (size_t j = 0; j < e.stats.size(); ++j)
        if (e.stats[j].value < 0.f)
          Add(file, Indexed(path + ".stats", j) + ".value", "is negative (" + Num(e.stats[j].value) + ")");
    }
    // The set counts a class listed twice once, and None is taken out again because it is reported
    // as a fault above.
    r_.classes = static_cast<int>(seen.size() - seen.count(CharacterClass::None));
    // Walks the enum by number, which relies on its values running from 0 to kCharacterClassCount
    // - 1 without gaps.
    for (int n = 0; n < kCharacterClassCount; ++n) {
      const auto c = static_cast<CharacterClass>(n);
      if (c == CharacterClass::None) continue;
      const std::string name(ToString(c));
      if (!seen.count(c)) {
        Add(file, "statCharacterClasses", "has no entry for " + name);
        continue;
      }
      // Zero is a fault here though the loop above accepts it: a class may have a stat at 0 as
      // long as RequiredStats does not list it.
      for (Stat s : RequiredStats(c))
        if (table.GetStat(c, s) <= 0.f)
          Add(file, "statCharacterClasses", name + " needs a " + std::string(ToString(s)) + " above 0");
    }
  }

  // Builds the list of stats that must be above 0 from rules. A Statue needs Health alone. Healer
  // and Miner are excused Damage, a class with a purchase button also needs Cost and TrainingTime,
  // and a Miner needs BagSize. A class added to the enum falls under the common rules without a
  // change here.
  static std::vector<Stat> RequiredStats(CharacterClass c) {
    if (c == CharacterClass::Statue) return {Stat::Health};
    std::vector<Stat> s = {Stat::Health, Stat::AttackSpeed, Stat::MovementSpeed};
    if (c != CharacterClass::Healer && c != CharacterClass::Miner) s.push_back(Stat::Damage);
    if (IsBuyable(c)) {
      s.push_back(Stat::Cost);
      s.push_back(Stat::TrainingTime);
    }
    if (c == CharacterClass::Miner) s.push_back(Stat::BagSize);
    return s;
  }

  // --- level table and spawn scripts -------------------------------------------------------
  void Levels() {
    const std::string file = ConfigJson::FileOf(LevelConfig::ASSET);
    LevelConfig table;
    const bool loaded = Guard(file, [&] { table = LevelConfig::Load(); });
    // A broken field of the table must not hide the scripts' own problems: when the table
    // does not load, its raw lists still say how many scripts there are.
    rc::Json raw;
    // A failure is ignored here; raw then stays null, and rawSize and TestLevels both test its
    // shape before reading from it.
    try {
      raw = rc::Assets::LoadJson(LevelConfig::ASSET);
    } catch (const std::exception&) {
    }
    auto rawSize = [&](const char* list) {
      // The tests run left to right, so raw[list] is read only when the key exists. A missing or
      // wrongly typed list counts as 0, and no scripts are looked for.
      return raw.is_object() && raw.contains(list) && raw[list].is_array() ? static_cast<int>(raw[list].size()) : 0;
    };
    const int levels = loaded ? table.NumberOfConfig() : rawSize("configs");
    const int days = loaded ? table.NumberOfZombieConfig() : rawSize("zombieLevels");
    r_.levels = levels;
    r_.zombieDays = days;
    // Set even when the table did not load, so Maps can still search for gaps using the raw count.
    levelCount_ = levels;
    if (loaded) {
      r_.testLevels = static_cast<int>(table.testingLevels.size());
      if (table.configs.empty()) Add(file, "configs", "is empty: the campaign needs at least one level");
      if (table.zombieLevels.empty()) Add(file, "zombieLevels", "is empty: the zombie mode needs at least one day");
      for (size_t i = 0; i < table.configs.size(); ++i) Entry(file, Indexed("configs", i), table.configs[i]);
      for (size_t i = 0; i < table.zombieLevels.size(); ++i) Entry(file, Indexed("zombieLevels", i), table.zombieLevels[i]);
    }

    for (int i = 0; i < levels; ++i) {
      const std::string asset = LevelConfig::BaseLevelAsset(i);
      // Script reports a missing or unreadable file itself and returns null. The prefix is empty
      // because the fields sit at the root of the script's own file.
      if (auto s = Script(asset, "level " + std::to_string(i))) NormalScript(ConfigJson::FileOf(asset), "", *s);
    }
    for (int i = 0; i < days; ++i) {
      const std::string asset = LevelConfig::ZombieLevelAsset(i);
      if (auto s = Script(asset, "zombie day " + std::to_string(i))) ZombieScript(ConfigJson::FileOf(asset), "", *s);
    }
    // Test levels need the loaded entries, so unlike the numbered scripts they are not checked
    // from the raw table alone.
    if (loaded) TestLevels(file, table, raw);
  }

  // Checks each test entry, its script, and that the key made from the script's name is unique.
  // The raw table shows where a script came from; its entries are matched with the loaded ones by
  // index, so both lists must be in the same order.
  void TestLevels(const std::string& file, const LevelConfig& table, const rc::Json& raw) {
    std::map<std::string, size_t> names;
    for (size_t k = 0; k < table.testingLevels.size(); ++k) {
      const LevelConfig::Config& t = table.testingLevels[k];
      const std::string path = Indexed("testingLevels", k);
      Entry(file, path, t);
      // The loaded entry does not remember whether its script came from a file; the raw table does.
      std::string scriptPath;
      if (raw.is_object() && raw.contains("testingLevels") && raw["testingLevels"].is_array() &&
          k < raw["testingLevels"].size()) {
        const rc::Json& entry = raw["testingLevels"][k];
        if (entry.is_object() && entry.contains("enemySpawnerConfig") && entry["enemySpawnerConfig"].is_string())
          scriptPath = entry["enemySpawnerConfig"].get<std::string>();
      }
      const bool byPath = !scriptPath.empty();
      const std::string scriptFile = byPath ? ConfigJson::FileOf(scriptPath) : file;
      // A script with its own file is reported against that file with bare field names. One
      // written inside the table is reported against the table, for example as
      // testingLevels[2].enemySpawnerConfig.prepareTime.
      NormalScript(scriptFile, byPath ? "" : path + ".enemySpawnerConfig.", *t.enemySpawnerConfig);
      std::string key = t.enemySpawnerConfig->name;
      // Removes each "Level " found, 6 characters with the space, so "Level 12" becomes "12". The
      // search goes on from the same position because the erase moved the rest of the text there.
      for (size_t at = key.find("Level "); at != std::string::npos; at = key.find("Level ", at)) key.erase(at, 6);
      // A name consisting of "Level " alone leaves no key. For the others, emplace keeps the index
      // of the first entry with that key, which is the one the second message names.
      if (key.empty())
        Add(file, path + ".enemySpawnerConfig", "names a script ('" + t.enemySpawnerConfig->name +
                                                    "') that no test substitution can select");
      else if (!names.emplace(key, k).second)
        Add(file, path + ".enemySpawnerConfig",
            "is a second test entry for '" + key + "'; only testingLevels[" + std::to_string(names[key]) + "] is used");
    }
  }

  // Checks the fields that campaign levels, zombie days and test levels share; path is the entry's
  // place in the table, such as configs[3].
  void Entry(const std::string& file, const std::string& path, const LevelConfig::Config& c) {
    if (c.enemyBonusCoin < 0) Add(file, path + ".enemyBonusCoin", "is negative (" + Num(c.enemyBonusCoin) + ")");
    if (c.goldReward < 0) Add(file, path + ".goldReward", "is negative (" + Num(c.goldReward) + ")");
    // A set, so a button listed twice counts once: 0, 0, 1 is two locked buttons. Indexes out of
    // range are reported and not counted.
    std::set<int> locked;
    for (size_t k = 0; k < c.buttonToDeactivateIndex.size(); ++k) {
      const int b = c.buttonToDeactivateIndex[k];
      if (b < 0 || b >= GameConstant::NUMBER_OF_TROOP_TYPES)
        Add(file, Indexed(path + ".buttonToDeactivateIndex", k), "is " + Num(b) + "; purchase buttons are 0 to 5");
      else
        locked.insert(b);
    }
    if (static_cast<int>(locked.size()) == GameConstant::NUMBER_OF_TROOP_TYPES)
      Add(file, path + ".buttonToDeactivateIndex", "locks every purchase button");
  }

  // Loads one spawn script, or reports why it cannot and returns null. The owner text is used only
  // in the message for a missing file.
  std::shared_ptr<EnemySpawnerConfig> Script(const std::string& asset, const std::string& owner) {
    const std::string file = ConfigJson::FileOf(asset);
    // Tested before loading so that the message can say which level or day needs the file.
    if (!rc::Assets::Exists(asset)) {
      Add(file, "", "is missing (the spawn script of " + owner + ")");
      return nullptr;
    }
    std::shared_ptr<EnemySpawnerConfig> s;
    // Guard's answer is not needed: when the load throws, s is never assigned and null is
    // returned.
    Guard(file, [&] { s = EnemySpawnerConfig::Load(asset); });
    return s;
  }

  // Holds the rules common to both kinds of script; NormalScript and ZombieScript call it first
  // and then add their own. The prefix p is either empty or ends in a dot, because At joins it to
  // the field name as it stands.
  void CommonScript(const std::string& file, const std::string& p, const EnemySpawnerConfig& s) {
    r_.spawnEntries += static_cast<int>(s.enemyToSpawns.size());
    if (s.prepareTime < 0.f) Add(file, At(p, "prepareTime"), "is negative (" + Num(s.prepareTime) + ")");
    if (s.spawnDuration < 0.f) Add(file, At(p, "spawnDuration"), "is negative (" + Num(s.spawnDuration) + ")");
    if (s.enemyToSpawns.empty()) Add(file, At(p, "enemyToSpawns"), "is empty");
    for (size_t k = 0; k < s.enemyToSpawns.size(); ++k)
      if (s.enemyToSpawns[k].isSpawned)
        Add(file, Indexed(At(p, "enemyToSpawns"), k) + ".isSpawned",
            "is true: the entry would be skipped in the first battle (it is battle state)");
    // Both ends of the level range are accepted, so 0 and 3 pass; statRatio must be strictly
    // positive.
    for (size_t k = 0; k < s.enemyCharacterLevelConfigs.size(); ++k) {
      const EnemyCharacterLevelConfig& c = s.enemyCharacterLevelConfigs[k];
      const std::string path = Indexed(At(p, "enemyCharacterLevelConfigs"), k);
      if (c.level < 0 || c.level > 3) Add(file, path + ".level", "is " + Num(c.level) + "; enemy skins exist for 0 to 3");
      if (c.statRatio <= 0.f) Add(file, path + ".statRatio", "must be above 0 (is " + Num(c.statRatio) + ")");
    }
    // The shorthand is only a designer's tool; if it is filled in it must say what the list says.
    EnemySpawnerConfig rebuilt = s;
    // Run on a copy, because the caller goes on checking s and it must stay as loaded.
    rebuilt.InitTroop();
    // Sizes are compared first, which keeps the loop from reading past the end of the rebuilt
    // list. After that only the class at each position counts; a difference in another field, such
    // as willChangeStatus, is not reported.
    bool same = rebuilt.enemyToSpawns.size() == s.enemyToSpawns.size();
    for (size_t k = 0; same && k < s.enemyToSpawns.size(); ++k)
      same = rebuilt.enemyToSpawns[k].characterClass == s.enemyToSpawns[k].characterClass;
    if (!same) Add(file, At(p, "troopIndexs"), "disagrees with enemyToSpawns (battles read only enemyToSpawns)");
  }

  // Adds the rules for campaign and test scripts: the classes in both lists must have a purchase
  // button, and at least one spawn entry must set willChangeStatus.
  void NormalScript(const std::string& file, const std::string& p, const EnemySpawnerConfig& s) {
    CommonScript(file, p, s);
    bool attacks = false;
    for (size_t k = 0; k < s.enemyToSpawns.size(); ++k) {
      const EnemyToSpawn& e = s.enemyToSpawns[k];
      attacks = attacks || e.willChangeStatus;
      if (!IsBuyable(e.characterClass))
        Add(file, Indexed(At(p, "enemyToSpawns"), k) + ".characterClass",
            "is " + std::string(ToString(e.characterClass)) +
                "; the enemy army spawns only Sword, Wizard, Spear, Miner, Archer and Giant");
    }
    // An empty list is left out here because CommonScript has already reported it.
    if (!s.enemyToSpawns.empty() && !attacks)
      Add(file, At(p, "enemyToSpawns"), "has no entry with willChangeStatus: the enemy would never attack");
    for (size_t k = 0; k < s.enemyCharacterLevelConfigs.size(); ++k)
      if (!IsBuyable(s.enemyCharacterLevelConfigs[k].characterClass))
        Add(file, Indexed(At(p, "enemyCharacterLevelConfigs"), k) + ".characterClass",
            "is " + std::string(ToString(s.enemyCharacterLevelConfigs[k].characterClass)) +
                ", which the enemy army never fields");
  }

  // Adds the rules for zombie days. Only the spawn list is held to the zombie classes; the classes
  // in enemyCharacterLevelConfigs are not tested.
  void ZombieScript(const std::string& file, const std::string& p, const EnemySpawnerConfig& s) {
    CommonScript(file, p, s);
    // Stricter than CommonScript, which lets 0 pass. A negative duration is therefore reported by
    // both.
    if (s.spawnDuration <= 0.f) Add(file, At(p, "spawnDuration"), "must be above 0 (seconds between zombies)");
    for (size_t k = 0; k < s.enemyToSpawns.size(); ++k)
      if (!IsZombie(s.enemyToSpawns[k].characterClass))
        Add(file, Indexed(At(p, "enemyToSpawns"), k) + ".characterClass",
            "is " + std::string(ToString(s.enemyToSpawns[k].characterClass)) +
                "; a zombie day spawns only Zombie_Archer, Zombie_Giant, Zombie_Normal, Zombie_Run and Zombie_Sword");
  }

  // --- map themes --------------------------------------------------------------------------
  void Maps() {
    const std::string file = ConfigJson::FileOf(MapConfigManager::ASSET);
    MapConfigManager table;
    if (!Guard(file, [&] { table = MapConfigManager::Load(); })) return;
    r_.mapThemes = static_cast<int>(table.configs.size());
    // Stops here because the search below would only add that every level is uncovered.
    if (table.configs.empty()) {
      Add(file, "configs", "is empty");
      return;
    }
    for (size_t i = 0; i < table.configs.size(); ++i) {
      const MapConfig& m = table.configs[i];
      if (m.levelStart < 0) Add(file, Indexed("configs", i) + ".levelStart", "is negative (" + Num(m.levelStart) + ")");
      // Both ends belong to the range, so a theme with levelStart equal to levelEnd covers one
      // level and is accepted.
      if (m.levelEnd < m.levelStart)
        Add(file, Indexed("configs", i) + ".levelEnd", "is below levelStart (" + Num(m.levelEnd) + " < " + Num(m.levelStart) + ")");
    }
    // A level no range holds silently takes the first theme; name the gaps.
    for (int level = 0; level < levelCount_; ++level) {
      // One matching range is enough, so overlapping themes are not reported.
      auto holds = [&](int l) {
        return std::any_of(table.configs.begin(), table.configs.end(),
                           [l](const MapConfig& m) { return m.levelStart <= l && l <= m.levelEnd; });
      };
      if (holds(level)) continue;
      // Extends the gap to its last level so that a run of levels becomes one problem. With themes
      // for 0 to 4 and 10 to 19 and 20 levels, level 5 extends to 9 and the message says "levels 5
      // to 9".
      int end = level;
      while (end + 1 < levelCount_ && !holds(end + 1)) ++end;
      Add(file, "configs", "no theme covers level" + (end == level ? " " + Num(level) : "s " + Num(level) + " to " + Num(end)));
      // Continues after the gap; the loop's own increment moves on to the next level, which is
      // covered or past the end.
      level = end;
    }
  }

  // --- troop unlocks -----------------------------------------------------------------------
  void Unlocks() {
    const std::string file = ConfigJson::FileOf(TroopUnlockManager::ASSET);
    TroopUnlockManager table;
    if (!Guard(file, [&] { table = TroopUnlockManager::Load(); })) return;
    r_.unlocks = static_cast<int>(table.conditions.size());
    std::map<CharacterClass, size_t> first;
    for (size_t i = 0; i < table.conditions.size(); ++i) {
      const TroopUnlockCondition& c = table.conditions[i];
      if (c.levelToUnlock < 0)
        Add(file, Indexed("conditions", i) + ".levelToUnlock", "is negative (" + Num(c.levelToUnlock) + ")");
      // When the class is already present, emplace changes nothing, so first still gives the index
      // of the earliest condition for the message.
      if (!first.emplace(c.characterClass, i).second)
        Add(file, Indexed("conditions", i) + ".characterClass",
            "is a second condition for " + std::string(ToString(c.characterClass)) + "; only conditions[" +
                std::to_string(first[c.characterClass]) + "] is read");
    }
  }

  // --- daily quests ------------------------------------------------------------------------
  void Quests() {
    const std::string asset = GameConstant::DAILY_QUEST_ASSET;
    const std::string file = ConfigJson::FileOf(asset);
    static const std::set<std::string> types = {"login",  "earn_gold", "level",     "kill_sword",
                                                "kill_spear", "online", "watch_ads", "use_item"};
    // One Guard surrounds the whole list. An exception in one quest keeps the problems found so
    // far, but ends the step: later quests, the count and the chest test are skipped.
    Guard(file, [&] {
      rc::Json j = rc::Assets::LoadJson(asset);
      rc::JsonReader r(j, file);
      std::map<int, size_t> ids;
      int count = 0;
      ConfigJson::ForEach(r, "quests", [&](const rc::JsonReader& q) {
        // The index is counted by hand because ForEach passes only the reader; the final count
        // also becomes the number of quests.
        const size_t k = static_cast<size_t>(count++);
        const std::string path = Indexed("quests", k);
        const int id = ConfigJson::ReadInt(q, "id");
        const std::string type = ConfigJson::ReadString(q, "type");
        // Title and description are read only for the reader's own checks, and the values are
        // dropped.
        ConfigJson::ReadString(q, "title");
        ConfigJson::ReadString(q, "description");
        const int condition = ConfigJson::ReadInt(q, "condition");
        const int gold = ConfigJson::ReadInt(q, "gold_reward");
        const int diamonds = ConfigJson::ReadInt(q, "diamond_reward");
        // Ids 11 to 13 are the chest rewards. They are excused from having a condition above 0,
        // but must all be present.
        const bool chest = id >= 11 && id <= 13;
        if (id == 0)
          Add(file, path + ".id", "is 0: an empty piece of the stored claimed list reads as 0, so it would count as claimed");
        else if (id < 0)
          Add(file, path + ".id", "is negative (" + Num(id) + ")");
        else if (id >= 1000)
          Add(file, path + ".id", "is " + Num(id) + "; daily quest ids must stay below 1000 (the daily reset clears only those)");
        // Runs even for an id already reported above, so two quests with id 0 give three problems:
        // one for each id and one for the repeat.
        if (!ids.emplace(id, k).second)
          Add(file, path + ".id", "repeats the id of quests[" + std::to_string(ids[id]) + "]; only the first is found");
        if (!types.count(type)) Add(file, path + ".type", "is '" + type + "', not a quest type");
        if (!chest && condition <= 0) Add(file, path + ".condition", "must be above 0 (is " + Num(condition) + ")");
        if (gold < 0) Add(file, path + ".gold_reward", "is negative (" + Num(gold) + ")");
        if (diamonds < 0) Add(file, path + ".diamond_reward", "is negative (" + Num(diamonds) + ")");
      });
      r_.quests = count;
      // The message numbers chests from 0, so id 11 is chest 0 and id 13 is chest 2.
      for (int chest = 11; chest <= 13; ++chest)
        if (!ids.count(chest))
          Add(file, "quests", "has no entry with id " + Num(chest) + " (the reward of chest " + Num(chest - 11) + ")");
    });
  }

  // --- leaderboard -------------------------------------------------------------------------
  void Leaderboard() {
    const std::string file = ConfigJson::FileOf(FakePlayerConfig::ASSET);
    FakePlayerConfig table;
    if (!Guard(file, [&] { table = FakePlayerConfig::Load(); })) return;
    r_.leaderboardPlayers = static_cast<int>(table.leaderboard.size());
    if (table.leaderboard.empty()) Add(file, "leaderboard", "is empty");
    std::map<int, size_t> ids;
    for (size_t i = 0; i < table.leaderboard.size(); ++i) {
      const FakePlayer& p = table.leaderboard[i];
      const std::string path = Indexed("leaderboard", i);
      // The map keeps the first holder of each id, so a third copy is also reported against the
      // first and not against the second.
      if (!ids.emplace(p.id, i).second)
        Add(file, path + ".id", "repeats the id of leaderboard[" + std::to_string(ids[p.id]) + "]; only the first is found");
      if (p.name.empty()) Add(file, path + ".name", "is empty");
      // A score of 0 is accepted, and so are equal scores.
      if (p.score < 0) Add(file, path + ".score", "is negative (" + Num(p.score) + ")");
    }
  }

  // --- defence formations ------------------------------------------------------------------
  void Formations() {
    const std::string file = ConfigJson::FileOf(DefencePositionConfig::ASSET);
    Guard(file, [&] {
      rc::Json j = rc::Assets::LoadJson(DefencePositionConfig::ASSET);
      rc::JsonReader r(j, file);
      // Slot 0 stands for entries with playerSide true and slot 1 for the rest. Each side needs at
      // least one entry, and several for the same side are accepted.
      bool sides[2] = {false, false};
      size_t i = 0;
      ConfigJson::ForEach(r, "configs", [&](const rc::JsonReader& e) {
        const DefencePositionConfig c = DefencePositionConfig::FromJson(e);
        const std::string path = Indexed("configs", i++);
        sides[c.playerSide ? 0 : 1] = true;
        if (c.maxTroopInARow <= 0) Add(file, path + ".maxTroopInARow", "must be above 0 (is " + Num(c.maxTroopInARow) + ")");
        if (c.maxPosAmount <= 0) Add(file, path + ".maxPosAmount", "must be above 0 (is " + Num(c.maxPosAmount) + ")");
      });
      // The index went up once per entry, so it now equals their number. This line is reached only
      // when the whole list was read.
      r_.formations = static_cast<int>(i);
      if (!sides[0]) Add(file, "configs", "has no entry with playerSide true");
      if (!sides[1]) Add(file, "configs", "has no entry with playerSide false");
    });
  }

 private:
  AssetCheck::Result& r_;
  // Written by Levels and read by Maps; while it is 0, the search for uncovered levels does
  // nothing.
  int levelCount_ = 0;
};

}  // namespace

// Has the same form as the prefix cut from loader messages, so file and field appear once. Without
// a field the line reads "file: message".
std::string AssetCheck::Problem::Line() const {
  return file + (field.empty() ? "" : ": field '" + field + "'") + ": " + message;
}

// Gives the counts as the checks left them; a step that ended early leaves its count at the value
// Result starts with.
std::string AssetCheck::Result::Summary() const {
  std::ostringstream s;
  s << "check-assets: " << rc::Assets::Root().string() << ": " << classes << " classes, " << levels << " levels, "
    << zombieDays << " zombie days, " << testLevels << " test levels, " << spawnEntries << " spawn entries, "
    << mapThemes << " map themes, " << unlocks << " unlock conditions, " << quests << " quests, "
    << leaderboardPlayers << " leaderboard players, " << formations << " formations, " << rigs << " rigs, "
    << sounds << " sounds, " << panels << " panels, " << styles << " styles, " << houseAds << " house ads; " << problems.size()
    << (problems.size() == 1 ? " problem" : " problems");
  return s.str();
}

namespace {
// Rigs and sound recipes, when their folders exist, go through the engine's own readers, which name the file and field.
void CheckRigsAndSounds(AssetCheck::Result& result) {
  namespace fs = std::filesystem;
  // With an error code passed, is_directory answers false on a file system error instead of
  // throwing.
  std::error_code ec;
  fs::path rigs = rc::Assets::Root() / "skeletons";
  if (fs::is_directory(rigs, ec)) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(rigs, ec))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified, so the sort keeps the order of reported problems stable
    // between runs.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      // The try is inside the loop, so a rig that does not read is listed and the remaining rigs
      // are still checked.
      try {
        // The parsed rig is discarded, since reading it without an error is the check. The full
        // path is passed along to name the file in errors.
        rc::SkeletonData::FromJson(rc::Assets::ReadFile("skeletons/" + f.filename().string()), f.string());
        ++result.rigs;
      } catch (const rc::AssetError& e) {
        std::string prefix = e.file() + (e.field().empty() ? "" : ": field '" + e.field() + "'") + ": ";
        std::string what = e.what();
        result.problems.push_back({e.file(), e.field(), what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what});
      }
    }
  }
  // A folder left out entirely is tolerated (the game then draws or plays nothing of it); what is
  // there must read.
  if (!fs::is_directory(rc::Assets::Root() / "sounds", ec)) return;
  rc::ClipLibrary sounds;
  result.sounds = int(sounds.LoadRecipes("sounds"));
  // Each error line already says what is wrong and where, so it takes the file's place and prints
  // as "line: cannot be used".
  for (const std::string& line : sounds.errors()) result.problems.push_back({line, "", "cannot be used"});
}

// Does for the free functions what Guard's first catch does for Checker: files the error under its
// own file and field, without repeating them in the message.
void AddProblem(AssetCheck::Result& result, const rc::AssetError& e) {
  const std::string prefix = e.file() + (e.field().empty() ? "" : ": field '" + e.field() + "'") + ": ";
  const std::string what = e.what();
  result.problems.push_back({e.file(), e.field(), what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what});
}

// Interface panels: the styles, every panel file read and built the way the game builds it, its
// icons known to the icon set, and the names the game's code binds present.
void CheckPanels(AssetCheck::Result& result) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(rc::Assets::Root() / rc::PanelDefinition::kFolder, ec)) return;
  // Done before the styles and definitions are asked for, so that neither is answered from an
  // earlier read.
  rc::Panels::ForgetCache();
  // A pointer, because it is set inside the try and used after it, which a reference would not
  // allow.
  const rc::UiStyles* styles = nullptr;
  try {
    styles = &rc::Panels::Styles();
  } catch (const rc::AssetError& e) {
    AddProblem(result, e);
    return;  // no panel reads without its styles
  }
  for (const std::string& style : styles->StyleNames()) {
    // Each style has its own try, so one that fails is listed, left out of the count, and does not
    // stop the others.
    try {
      rc::PanelDefinition::CheckStyle(style, *styles);
      ++result.styles;
    } catch (const rc::AssetError& e) {
      AddProblem(result, e);
    }
  }
  for (const std::string& name : rc::Panels::Names()) {
    // Definition, build and binding share this try. The first error ends the work on this panel,
    // which is then not counted, and the loop goes on to the next name.
    try {
      const rc::PanelDefinition& def = rc::Panels::Definition(name);
      def.ForEachNode([&](const rc::PanelNode& n, int) {
        // An unknown icon is recorded without throwing, so the panel is still built, bound and
        // counted.
        if (n.image && !n.image->icon.empty() && !rc::IconNames::Known(n.image->icon)) {
          const std::string hint = rc::IconNames::Suggest(n.image->icon);
          result.problems.push_back({def.file, n.path.empty() ? "image.icon" : n.path + ".image.icon",
                                     "'" + n.image->icon + "' is not an icon of the game-icons set" +
                                         (hint.empty() ? "" : " (did you mean '" + hint + "'?)")});
        }
      });
      // Declared before drop and therefore destroyed after it, so the panel is removed while this
      // scope is still open.
      rc::Scene::BuildScope scope;
      rc::Panel& panel = rc::PanelBuilder::Build(def, nullptr, rc::PanelOptions{true, false});
      // Built only to be checked: gone again however the binding ends.
      struct Drop {
        rc::Ref<rc::GameObject> built;
        ~Drop() {
          // The Ref is asked again at the end of the scope, so a panel that a binder has already
          // removed is not destroyed twice.
          if (rc::GameObject* o = built.Get()) rc::Scene::Destroy(o);
        }
      } drop{&panel.gameObject()};
      const auto& binders = PanelChecks::Binders();
      // A panel without a binder passes once it has been built. An AssetError from a binder goes
      // to the catch below, after drop has run.
      if (auto it = binders.find(name); it != binders.end()) it->second(panel);
      ++result.panels;
    } catch (const rc::AssetError& e) {
      AddProblem(result, e);
    }
  }
}
// The game's own ads, when the folder has them: the service's settings, the table of what the
// ads show, and every figure of that table against the folder's rigs.
void CheckHouseAds(AssetCheck::Result& result) {
  if (!AdServices::HouseAdsPresent()) return;
  // Settings and catalogue have separate tries, so an error in the settings does not keep the
  // catalogue from being checked.
  try {
    HouseAdSettings::Load();
  } catch (const rc::AssetError& e) {
    AddProblem(result, e);
  }
  try {
    const HouseAdCatalog catalog = HouseAdCatalog::Load();
    const std::string file = rc::Assets::PathOf(HouseAdCatalog::FILE).string();
    // Figure problems arrive as pairs of field and message and not as an exception, so several can
    // be listed and the count below is still set.
    for (const auto& [field, problem] : catalog.FigureProblems()) result.problems.push_back({file, field, problem});
    result.houseAds = int(catalog.features.size() + catalog.videos.size());
  } catch (const rc::AssetError& e) {
    AddProblem(result, e);
  }
}
}  // namespace

AssetCheck::Result AssetCheck::Run() {
  Result result;
  Checker c(result);
  c.BaseStats();
  c.Levels();  // before Maps: the theme coverage needs the level count
  c.Maps();
  c.Unlocks();
  c.Quests();
  c.Leaderboard();
  c.Formations();
  // The free functions append to the same result, so problems are listed in the order of the calls
  // in this method.
  CheckRigsAndSounds(result);
  CheckPanels(result);
  CheckHouseAds(result);
  return result;
}

// Writes the summary to out and one line per problem to err, so the two can be redirected
// separately. Returns 0 without problems and 1 otherwise, in the manner of a process exit code.
int AssetCheck::Main(std::ostream& out, std::ostream& err) {
  const Result result = Run();
  out << result.Summary() << "\n";
  for (const Problem& p : result.problems) err << p.Line() << "\n";
  out.flush();
  err.flush();
  return result.problems.empty() ? 0 : 1;
}
