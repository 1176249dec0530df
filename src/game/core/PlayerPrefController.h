#pragma once
// Every value of the player's profile in the save store: one static accessor pair per key, with
// the key's type and default. The store itself is opened by the boot step and owned here.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/storage/KeyValueStore.h"
#include "game/core/BonusType.h"
#include "game/core/CharacterClass.h"
#include "game/core/DateTime.h"
#include "game/core/Stat.h"

class PlayerPrefController {
 public:
  // ---- the store ------------------------------------------------------------------------
  /// Takes ownership of the store every accessor reads and writes. Call once at boot (tests:
  /// a memory store). Passing nullptr leaves a fresh memory store in place.
  static void SetStore(std::unique_ptr<rc::KeyValueStore> store);
  /// The store, for the few keys written outside these accessors (the sound switches, the
  /// tutorial's "first_drag" deletion). Without SetStore a memory store is used, with a warning.
  static rc::KeyValueStore& Store();
  /// Flushes the store to permanent storage.
  static void Save() { Store().Save(); }
  /// A fresh memory store and no remembered warnings: first-launch state for a test.
  static void ResetForTests();

  /// Logs one warning for a stored text that could not be read, once per key and text for the
  /// session; `fallback` says what is used instead. The text is left in the store untouched.
  static void WarnUnreadable(const std::string& key, const std::string& text, const std::string& problem,
                             const std::string& fallback);

  // ---- player balances and progress (ints) -------------------------------------------------
  static int GetLevel() { return Store().GetInt("level", 0); }
  static void SetLevel(int value) { Store().SetInt("level", value); }
  static int GetCompletedLevel() { return Store().GetInt("completed_level", -1); }
  static void SetCompletedLevel(int value) { Store().SetInt("completed_level", value); }
  static int GetZombieLevel() { return Store().GetInt("zombie-level", 0); }
  static void SetZombieLevel(int value) { Store().SetInt("zombie-level", value); }
  static int GetZombieKilled() { return Store().GetInt("zombie_killed", 0); }
  static void SetZombieKilled(int value) { Store().SetInt("zombie_killed", value); }
  static int GetZombieBestScore() { return Store().GetInt("zombie_best_score", 0); }
  static void SetZombieBestScore(int value) { Store().SetInt("zombie_best_score", value); }
  static int GetTotalGold() { return Store().GetInt("total_gold", 0); }
  static void SetTotalGold(int value) { Store().SetInt("total_gold", value); }
  static int GetTotalDiamond() { return Store().GetInt("total_diamond", 0); }
  static void SetTotalDiamond(int value) { Store().SetInt("total_diamond", value); }
  static int GetKeyTreasure() { return Store().GetInt("key_treasure", 0); }
  static void SetKeyTreasure(int value) { Store().SetInt("key_treasure", value); }

  /// Stored as 1 (true) or 0; only exactly 1 reads as true.
  static bool GetSubscription() { return Store().GetInt("subcription", 0) == 1; }
  static void SetSubscription(bool value) { Store().SetInt("subcription", value ? 1 : 0); }
  static bool GetRemoveAds() { return Store().GetInt("remove_ads", 0) == 1; }
  static void SetRemoveAds(bool value) { Store().SetInt("remove_ads", value ? 1 : 0); }

  // ---- encoded texts (see MainModel for the decoders) ----------------------------------------
  /// The PlayerIndex record as JSON; "" means a fresh record.
  static std::string GetPlayerIndex() { return Store().GetString("player-index", ""); }
  static void SetPlayerIndex(const std::string& json) { Store().SetString("player-index", json); }
  /// Claimed quest ids, each followed by a comma ("3,7,1002,"); "" for none.
  static std::string GetQuestClaimed() { return Store().GetString("quest_claimed", ""); }
  static void SetQuestClaimed(const std::string& text) { Store().SetString("quest_claimed", text); }
  /// Troops surviving a zombie day: RemainTroopData objects joined with "/"; "" for none.
  static std::string GetRemainTroopList() { return Store().GetString("troop-remain", ""); }
  static void SetRemainTroop(const std::string& text) { Store().SetString("troop-remain", text); }

  // ---- date-times (local, to the second; nullopt = never, and clears the key to "") ------------
  /// An unreadable stored text reads as nullopt with one warning.
  static std::optional<DateTime> GetLastDay() { return GetDateTime("last-day"); }
  static void SetLastDay(std::optional<DateTime> t) { SetDateTime("last-day", t); }
  static std::optional<DateTime> GetLastDayClaimReward() { return GetDateTime("last-day-gift"); }
  static void SetLastDayClaimReward(std::optional<DateTime> t) { SetDateTime("last-day-gift", t); }
  static std::optional<DateTime> GetLastTimeSpinFree() { return GetDateTime("last-time-spin-free"); }
  static void SetLastTimeSpinFree(std::optional<DateTime> t) { SetDateTime("last-time-spin-free", t); }
  static std::optional<DateTime> GetLastTimeShowOffer() { return GetDateTime("last_time_show_offer"); }
  static void SetLastTimeShowOffer(std::optional<DateTime> t) { SetDateTime("last_time_show_offer", t); }
  /// When the running upgrade of that stat started; nullopt when none runs.
  static std::optional<DateTime> GetStartTime(CharacterClass characterClass, Stat stat);
  static void SetStartTime(CharacterClass characterClass, Stat stat, std::optional<DateTime> t);

  // ---- reward screens ---------------------------------------------------------------------
  /// Spins counted on the spin-progress bar, 0..10.
  static int GetSpinCompleted() { return Store().GetInt("spin-process", 0); }
  static void SetSpinCompleted(int value) { Store().SetInt("spin-process", value); }
  /// 1 while the special offer is shown, 0 after.
  static int GetOffering() { return Store().GetInt("offering", 0); }
  static void SetOffering(int value) { Store().SetInt("offering", value); }
  /// Daily gifts claimed so far, 0..7.
  static int GetDailyRewardGot() { return Store().GetInt("daily_reward_got", 0); }
  static void SetDailyRewardGot(int value) { Store().SetInt("daily_reward_got", value); }
  /// Daily quests completed today, as kept by the quest screen.
  static int GetDailyQuestCompleted() { return Store().GetInt("daily_quest_completed", 0); }
  static void SetDailyQuestCompleted(int value) { Store().SetInt("daily_quest_completed", value); }
  /// Whether daily-quest chest `chest` (0..2) has been opened ("chest_status_<chest>" is 1).
  static bool GetDailyChestState(int chest) { return Store().GetInt(ChestKey(chest), 0) == 1; }
  static void SetDailyChestStatus(int chest, bool isOpened) { Store().SetInt(ChestKey(chest), isOpened ? 1 : 0); }

  // ---- tutorials --------------------------------------------------------------------------
  /// 1 once the upgrade tutorial no longer applies.
  static int GetUpgradeTutDone() { return Store().GetInt("tut_done", 0); }
  static void SetUpgradeTutDone(int value) { Store().SetInt("tut_done", value); }
  /// 1 once the player has dragged the battle camera.
  static int GetFirstDrag() { return Store().GetInt("first_drag", 0); }
  static void SetFirstDrag() { Store().SetInt("first_drag", 1); }

  // ---- troop classes and items ------------------------------------------------------------
  /// Level (1..4) of a class: the player's under the class name, the enemy's under
  /// "<Class> enemy". Default 1.
  static int GetCharacterClassLevel(CharacterClass characterClass, bool isPlayerTrooper);
  static void SetCharacterClassLevel(CharacterClass characterClass, int value, bool isPlayerTrooper);
  /// Upgrade steps bought for a stat ("<Class>_<Stat>_upgrade_level"), default 0.
  static int GetUpgradeLevel(CharacterClass characterClass, Stat stat);
  static void SetUpgradeLevel(CharacterClass characterClass, Stat stat, int value);
  /// Stat increase per upgrade step ("<Class>_<Stat>_impactAmount"), default 0.
  static float GetImpactAmount(CharacterClass characterClass, Stat stat);
  static void SetImpactAmount(CharacterClass characterClass, Stat stat, float value);
  /// Buff items of that kind held (key: the kind's name), default 0.
  static int GetItemAmount(BonusType bonusType);
  static void SetItemAmount(BonusType bonusType, int value);

  /// The composed keys, for tools and tests.
  static std::string ClassLevelKey(CharacterClass characterClass, bool isPlayerTrooper);
  static std::string UpgradeKey(CharacterClass characterClass, Stat stat, const char* suffix);
  static std::string ChestKey(int chest) { return "chest_status_" + std::to_string(chest); }

 private:
  static std::optional<DateTime> GetDateTime(const std::string& key);
  static void SetDateTime(const std::string& key, std::optional<DateTime> t);

  static inline std::unique_ptr<rc::KeyValueStore> store_;
  static inline std::set<std::pair<std::string, std::string>> warned_;
};
