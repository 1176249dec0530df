/*
 * Copies configuration values into MainModel, driven by one table that pairs a key with its
 * default, its field and its lower bound. Awake registers the defaults; after that, control runs
 * from FetchDataAsync through FetchComplete to ParseData, which fills the model and raises the
 * parsed event. Without a service the chain goes straight to ParseData, which then works from the
 * table's defaults. A value of the wrong type or out of range is logged and replaced by its
 * default, so one bad key does not stop the rest.
 */
#include "game/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/MainModel.h"

namespace {

// One row of the key table: the key, its registered default, the model field it sets and the
// smallest value that makes sense there (a duration of 0 would mean "every frame" or "endless").
struct Row {
  const char* key;
  nlohmann::json fallback;
  // The pointer type held here decides how the value is read: as a whole number, as true or false,
  // or as comma-separated text.
  std::variant<int64_t*, bool*, std::vector<std::string>*> field;
  // Inclusive, and checked for integer fields only; bool and list rows ignore it.
  int64_t min = 0;
  const char* name;  // the model field, for the settings print-out
};

// Amounts and levels land in 32-bit counters (gold, diamonds, levels): larger is out of range.
constexpr int64_t kMax = INT32_MAX;

// Built on the first call. The rows hold the addresses of MainModel's static fields, so writing
// through them changes the model directly. Row order is also the order of the ModelSettings
// output.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {RemoteConfig::KEY_SHOW_INTER_AT_LEVEL, 1, &MainModel::levelShowInterstitial, 0, "levelShowInterstitial"},
      {RemoteConfig::KEY_SHOW_INTERS_BACK_HOME, true, &MainModel::showIntersAtHome, 0, "showIntersAtHome"},
      {RemoteConfig::FIRST_OPEN_TO_GAME, true, &MainModel::firstOpenToGame, 0, "firstOpenToGame"},
      {RemoteConfig::SHOW_UPGRADE_BUTTON, 2, &MainModel::levelShowUpgrade, 0, "levelShowUpgrade"},
      {RemoteConfig::WATCH_AD_GET_DIAMOND, 20, &MainModel::bonusDiamond, 0, "bonusDiamond"},
      {RemoteConfig::WATCH_AD_GET_GOLD, 500, &MainModel::bonusGold, 0, "bonusGold"},
      {RemoteConfig::SHOW_WATCH_AD_DIAMOND, true, &MainModel::showAdsDiamond, 0, "showAdsDiamond"},
      {RemoteConfig::WATCH_AD_DIAMOND_VALUE, 20, &MainModel::bonusDiamondIngame, 0, "bonusDiamondIngame"},
      {RemoteConfig::KEY_SPECIAL_OFFER_VALUE_CONFIG, "3333,2222", &MainModel::offerValueConfig, 0, "offerValueConfig"},
      {RemoteConfig::KEY_SPECIAL_OFFER_TIME, 3600, &MainModel::showTimeOffer, 1, "showTimeOffer"},
      {RemoteConfig::KEY_SPECIAL_OFFER_DURATION, 3600, &MainModel::durationOffer, 1, "durationOffer"},
      {RemoteConfig::KEY_LEVEL_DROP_KEY_TREASURE, 3, &MainModel::levelDropKeyTreasure, 0, "levelDropKeyTreasure"},
      {RemoteConfig::KEY_LEVEL_SHOW_AD_TROOP, 0, &MainModel::levelShowAdTroop, 0, "levelShowAdTroop"},
      {RemoteConfig::KEY_LEVEL_SHOW_ITEMS, 0, &MainModel::levelShowItems, 0, "levelShowItems"},
      {RemoteConfig::KEY_INTER_SHOP_INGAME_DURATION, 2, &MainModel::interShopIngameDuration, 0, "interShopIngameDuration"},
      {RemoteConfig::KEY_LEVEL_SHOW_DRAGON, 2, &MainModel::levelShowDragon, 0, "levelShowDragon"},
      {RemoteConfig::KEY_SHOW_DRAGON_DURATION, 120, &MainModel::showDragonDuration, 1, "showDragonDuration"},
      {RemoteConfig::KEY_ENEMY_BONUS_GOLD, 10000, &MainModel::enemyGoldBonus, 0, "enemyGoldBonus"},
      {RemoteConfig::KEY_FREE_SPIN_DURATION, 600, &MainModel::freeSpinDuration, 1, "freeSpinDuration"},
  };
  return rows;
}

void WarnDefault(const char* key, const ConfigValue& v, const std::string& problem, const nlohmann::json& fallback) {
  spdlog::warn("remote configuration: {} is {} ({}); using {}", key, v.Dump(), problem, fallback.dump());
}

std::string ReadText(const char* key, const nlohmann::json& fallback) {
  ConfigValue v = RemoteConfig::service() ? RemoteConfig::service()->GetValue(key) : ConfigValue();
  // Static means that there was neither a fetched value nor a registered default, so the caller's
  // fallback takes its place before the conversion.
  if (v.source() == ConfigValue::Source::Static) v = ConfigValue(fallback, ConfigValue::Source::Default);
  if (auto s = v.AsString()) return *s;
  WarnDefault(key, v, "not a text", fallback);
  return fallback.get<std::string>();
}

// True for an empty text as well, since all_of over nothing is true. The unsigned char parameter
// matters: isspace is undefined for negative values other than EOF.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Searches from the start again after each removal, so a match formed by joining the two sides
// goes too: taking "ab" out of "aabb" leaves nothing. `part` must not be empty, or the loop would
// not end.
std::string WithoutAll(std::string s, const std::string& part) {
  for (size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
  return s;
}

}  // namespace

std::map<std::string, nlohmann::json> RemoteConfig::Defaults() {
  std::map<std::string, nlohmann::json> d;
  for (const Row& r : Table()) d[r.key] = r.fallback;
  // Added by hand: this key sets no field through the table, and ParseData reads it separately.
  d[KEY_LEVEL_TEST_LIST] = "";
  return d;
}

void RemoteConfig::Awake() {
  rc::Scene::DontDestroyOnLoad(&gameObject());
  SetDefault();
}

void RemoteConfig::Start() {
  // A fetch already begun by a direct FetchDataAsync call is not repeated here.
  if (!fetchStarted_) FetchDataAsync();
}

void RemoteConfig::SetDefault() {
  if (service_) service_->SetDefaults(Defaults());
}

void RemoteConfig::FetchDataAsync() {
  fetchStarted_ = true;
  if (!service_) {
    ParseData();
    return;
  }
  // The continuation holds nothing of this object: a fetch may outlive any scene.
  service_->FetchAsync(0, [](bool ok) { FetchComplete(ok); });
}

// A failed fetch goes on to activate and parse all the same: the model still has to be filled from
// whatever values the service has, and listeners still wait for the event. The service is tested
// again because it may have been cleared while the fetch was running.
void RemoteConfig::FetchComplete(bool /*fetchOk*/) {
  if (!service_) {
    ParseData();
    return;
  }
  service_->ActivateAsync([](bool) { ParseData(); });
}

void RemoteConfig::ParseData() {
  for (const Row& row : Table()) {
    ConfigValue v = service_ ? service_->GetValue(row.key) : ConfigValue();
    if (v.source() == ConfigValue::Source::Static) v = ConfigValue(row.fallback, ConfigValue::Source::Default);
    if (auto* field = std::get_if<int64_t*>(&row.field)) {
      std::optional<int64_t> n = v.AsLong();
      if (!n) {
        WarnDefault(row.key, v, "not a whole number", row.fallback);
        n = row.fallback.get<int64_t>();
      } else if (*n < row.min || *n > kMax) {
        // Both bounds are accepted values. For showTimeOffer, with a minimum of 1, a value of 0 is
        // refused and 3600 is used; 2147483647 still passes, one more does not.
        WarnDefault(row.key, v, "out of range " + std::to_string(row.min) + " to " + std::to_string(kMax), row.fallback);
        n = row.fallback.get<int64_t>();
      }
      **field = *n;
    } else if (auto* flag = std::get_if<bool*>(&row.field)) {
      std::optional<bool> b = v.AsBool();
      if (!b) {
        WarnDefault(row.key, v, "not true or false", row.fallback);
        b = row.fallback.get<bool>();
      }
      **flag = *b;
    } else if (auto* list = std::get_if<std::vector<std::string>*>(&row.field)) {
      **list = TextList(ReadText(row.key, row.fallback));
    }
  }

  // Level test overrides: each listed name is a key of its own holding the test variant.
  std::map<std::string, std::string> testLevels;
  for (const std::string& name : TextList(ReadText(KEY_LEVEL_TEST_LIST, ""))) {
    // The name is looked up whole, prefix included; only the map key below loses the prefix. A
    // listed name whose text is blank adds no override.
    std::string variant = ReadText(name.c_str(), "");
    if (IsBlank(variant)) continue;
    testLevels.emplace(WithoutAll(name, LEVEL_TEST_PREFIX), variant);  // a repeated name keeps its first entry
  }
  // Replaced as a whole, so an override from an earlier parse that is no longer listed disappears.
  MainModel::testLevels = std::move(testLevels);

  // Set after the model is complete and before the event, so a listener sees the new values and
  // the flag already true.
  parsed_ = true;
  parsedEvent_.Raise();
}

// Splits at each comma without trimming and keeps empty parts: "a,,b" gives "a", "" and "b", and
// "a," ends with an empty part. A blank text gives an empty list, not a list with one blank part.
std::vector<std::string> RemoteConfig::TextList(const std::string& text) {
  std::vector<std::string> parts;
  if (IsBlank(text)) return parts;
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return parts;
}

// Reads one entry of the offer list and falls back entry by entry. With a list of "5000" and "x",
// index 0 gives 5000, index 1 is no number and gives the built-in 2222, and index 2 lies past both
// lists and gives 0.
int64_t RemoteConfig::OfferValue(size_t index) {
  static const std::vector<std::string> fallback = TextList("3333,2222");
  auto number = [](const std::string& s) -> std::optional<int64_t> {
    // Wrapped in a ConfigValue to reuse its number parsing; a negative number is treated like an
    // unreadable one.
    std::optional<int64_t> n = ConfigValue(s, ConfigValue::Source::Remote).AsLong();
    return n && *n >= 0 ? n : std::nullopt;
  };
  if (index < MainModel::offerValueConfig.size())
    if (auto n = number(MainModel::offerValueConfig[index])) return *n;
  // The built-in entries are both valid numbers, so the result is dereferenced without a test.
  return index < fallback.size() ? *number(fallback[index]) : 0;
}

// Reports what the model holds now, after range checks and fallbacks, not what the service
// returned. The ordered JSON type keeps the table's order, with the test levels last.
nlohmann::ordered_json RemoteConfig::ModelSettings() {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Row& row : Table()) {
    if (auto* field = std::get_if<int64_t*>(&row.field)) j[row.name] = **field;
    else if (auto* flag = std::get_if<bool*>(&row.field)) j[row.name] = **flag;
    else if (auto* list = std::get_if<std::vector<std::string>*>(&row.field)) j[row.name] = **list;
  }
  j["testLevels"] = MainModel::testLevels;
  return j;
}

// MainModel is not touched: its fields keep what the last parse wrote.
void RemoteConfig::ResetForTests() {
  service_.reset();
  parsed_ = false;
  parsedEvent_.Clear();
}
