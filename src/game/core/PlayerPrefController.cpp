/*
 * Puts the profile accessors on top of one owned key-value store, with keys composed from enum
 * names and a default for absent values. Store() creates a memory store on first use, so SetStore
 * must run before the first read or write; values written earlier stay behind in the store it
 * replaces. Date-times are kept as text, and an unreadable one is reported through warned_ and
 * then treated as never.
 */
#include "game/core/PlayerPrefController.h"

#include "engine/core/Log.h"

void PlayerPrefController::SetStore(std::unique_ptr<rc::KeyValueStore> store) {
  // The previous store is destroyed here without a Save call, and references obtained from Store()
  // end with it.
  store_ = store ? std::move(store) : rc::CreateMemoryStore();
}

rc::KeyValueStore& PlayerPrefController::Store() {
  if (!store_) {
    spdlog::warn("no save store was opened; the profile is kept in memory only for this run");
    store_ = rc::CreateMemoryStore();
  }
  return *store_;
}

void PlayerPrefController::ResetForTests() {
  // Assigned rather than left null, so the next Store() call finds a store and does not warn.
  store_ = rc::CreateMemoryStore();
  warned_.clear();
}

void PlayerPrefController::WarnUnreadable(const std::string& key, const std::string& text, const std::string& problem,
                                          const std::string& fallback) {
  // insert reports false for a pair already present; a different text under the same key still
  // warns.
  if (!warned_.insert({key, text}).second) return;
  // A text of 201 bytes or more is logged as its first 200 plus "...", which bounds the log line.
  spdlog::warn("save store: \"{}\" holds an unreadable value ({}): {}; using {} (the stored text is kept)", key,
               text.size() > 200 ? text.substr(0, 200) + "..." : text, problem, fallback);
}

std::optional<DateTime> PlayerPrefController::GetDateTime(const std::string& key) {
  std::string text = Store().GetString(key, "");
  // An absent key and a cleared one both read as never, so neither warns.
  if (text.empty()) return std::nullopt;
  std::optional<DateTime> t = DateTime::FromText(text);
  if (!t) WarnUnreadable(key, text, "not a date-time of the form 2026-12-23T14:05:09", "\"never\"");
  return t;
}

void PlayerPrefController::SetDateTime(const std::string& key, std::optional<DateTime> t) {
  Store().SetString(key, t ? t->ToText() : std::string());
}

std::string PlayerPrefController::ClassLevelKey(CharacterClass characterClass, bool isPlayerTrooper) {
  std::string key(ToString(characterClass));
  if (!isPlayerTrooper) key += " enemy";
  return key;
}

// Stored profiles depend on this exact composition: with another separator, suffix or enum name,
// the old values are no longer found and the defaults apply.
std::string PlayerPrefController::UpgradeKey(CharacterClass characterClass, Stat stat, const char* suffix) {
  std::string key(ToString(characterClass));
  key += '_';
  key += ToString(stat);
  key += '_';
  key += suffix;
  return key;
}

int PlayerPrefController::GetCharacterClassLevel(CharacterClass c, bool isPlayerTrooper) {
  return Store().GetInt(ClassLevelKey(c, isPlayerTrooper), 1);
}
void PlayerPrefController::SetCharacterClassLevel(CharacterClass c, int value, bool isPlayerTrooper) {
  Store().SetInt(ClassLevelKey(c, isPlayerTrooper), value);
}

int PlayerPrefController::GetUpgradeLevel(CharacterClass c, Stat s) {
  return Store().GetInt(UpgradeKey(c, s, "upgrade_level"), 0);
}
void PlayerPrefController::SetUpgradeLevel(CharacterClass c, Stat s, int value) {
  Store().SetInt(UpgradeKey(c, s, "upgrade_level"), value);
}

float PlayerPrefController::GetImpactAmount(CharacterClass c, Stat s) {
  return Store().GetFloat(UpgradeKey(c, s, "impactAmount"), 0.f);
}
void PlayerPrefController::SetImpactAmount(CharacterClass c, Stat s, float value) {
  Store().SetFloat(UpgradeKey(c, s, "impactAmount"), value);
}

std::optional<DateTime> PlayerPrefController::GetStartTime(CharacterClass c, Stat s) {
  return GetDateTime(UpgradeKey(c, s, "startTime"));
}
void PlayerPrefController::SetStartTime(CharacterClass c, Stat s, std::optional<DateTime> t) {
  SetDateTime(UpgradeKey(c, s, "startTime"), t);
}

int PlayerPrefController::GetItemAmount(BonusType t) {
  std::string_view name = ToString(t);
  // An unknown kind has no name to use as a key, so it counts as 0 held, in line with
  // SetItemAmount storing nothing for it.
  return name.empty() ? 0 : Store().GetInt(std::string(name), 0);
}
void PlayerPrefController::SetItemAmount(BonusType t, int value) {
  std::string_view name = ToString(t);
  // A value outside the six kinds has no key; writing it under "" would corrupt the profile.
  if (name.empty()) {
    spdlog::warn("item count for unknown buff item kind {} not stored", int(t));
    return;
  }
  Store().SetInt(std::string(name), value);
}
