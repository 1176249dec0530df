#pragma once
// The game's one long-lived model: balances, treasure keys, daily statistics, configuration
// tables, remote tuning values and hand-over values between screens. Process-wide static state.
//
// Every change of player state made through these operations is written to the save store at
// once (SaveAllInfor). All of it runs on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CharacterClass.h"
#include "game/core/FakePlayerConfig.h"
#include "game/core/LevelConfig.h"
#include "game/core/MapConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/PlayMode.h"
#include "game/core/PlayerIndex.h"
#include "game/core/QuestItem.h"
#include "game/core/Quests.h"
#include "game/core/RemainTroopData.h"
#include "game/core/StatManager.h"
#include "game/core/TroopUnlockManager.h"

struct BonusItem;

class MainModel {
 public:
  // ---- player state (read by LoadUserInfor, written by SaveAllInfor) ------------------------
  static inline int totalGold = 0;     ///< meta-game gold (not the battle's gold)
  static inline int totalDiamond = 0;
  static inline int keyTreasure = 0;   ///< treasure keys held, 0..3
  /// Daily and lifetime counters; all 0 until the profile is read.
  static inline PlayerIndex playerIndex{};
  static inline int zombieLevel = 0;   ///< next survival day to play (0-based)
  static inline int zombieKilled = 0;
  static inline int zombieBestScore = 0;
  static inline bool removeAds = false;
  static inline bool subscription = false;

  // ---- configuration (LoadUserInfor, LoadConfig) ------------------------------------------
  static inline StatManager baseStat{};                  ///< "BaseStat"
  /// "Level Config" with every level's spawn script; honours testLevels at every lookup.
  static inline LevelConfig levelConfig{};
  static inline TroopUnlockManager troopUnlockManager{};  ///< "TroopUnlockManager"
  static inline MapConfigManager mapConfigManager{};      ///< "MapManager"
  static inline Quests questConfig{};                    ///< the daily quest text
  static inline FakePlayerConfig fakePlayerConfig{};     ///< the leaderboard text

  // ---- lists filled by LoadGlobalData -------------------------------------------------------
  static inline std::vector<std::string> listSoundZombieAttack;
  static inline std::vector<std::string> listSoundZombieDie;
  static inline std::vector<std::string> listSoundZombieGrowl;
  static inline std::vector<std::string> listTips;

  // ---- remote tuning values (replaced when the remote configuration arrives) ----------------
  static inline int64_t levelShowInterstitial = 1;
  static inline int64_t levelShowUpgrade = 2;
  static inline int64_t levelDropKeyTreasure = 3;
  static inline int64_t levelShowItems = 0;
  static inline int64_t levelShowAdTroop = 0;
  static inline int64_t bonusDiamond = 0;
  static inline int64_t bonusDiamondIngame = 0;
  static inline int64_t bonusGold = 500;
  static inline bool showAdsDiamond = false;
  static inline std::vector<std::string> offerValueConfig;
  static inline int64_t showTimeOffer = 0;
  static inline int64_t durationOffer = 0;
  static inline int64_t interShopIngameDuration = 0;
  static inline int64_t levelShowDragon = 0;
  static inline int64_t showDragonDuration = 0;
  static inline int64_t enemyGoldBonus = 0;
  static inline int64_t freeSpinDuration = 0;
  static inline bool showIntersAtHome = true;
  static inline bool firstOpenToGame = true;
  /// Level substitutions: level index in decimal -> name suffix of a test spawner configuration.
  static inline std::map<std::string, std::string> testLevels;

  // ---- fixed tuning values -------------------------------------------------------------
  static inline int64_t upgradeBaseCost = 1000;
  static inline int64_t upgradeBaseTime = 60;

  // ---- hand-over values between screens ----------------------------------------------------
  static inline PlayMode playMode = PlayMode::Normal;
  static inline bool loadMenuFromGame = false;
  static inline std::vector<int> questClaimed;
  /// In memory only: empty at every program start.
  static inline std::vector<int> achievementClaimed;
  /// The pieces of the last GetAllTroopRemainData, in stored order; none until it first runs.
  static inline std::optional<std::vector<std::string>> remainTroopDataList;
  /// Theme picked by the mode selection for the player's level; none until then.
  static inline std::optional<MapConfig> mapConfig;
  /// The buff item the battle asked the shop to show; null for none.
  static inline std::shared_ptr<const BonusItem> selectedItem;
  static inline bool inMegaUpgrade = false;
  static inline CharacterClass currentUpgradeClass = CharacterClass::Archer;

  // ---- events ---------------------------------------------------------------------------
  /// A balance changed (UpdateTotalGold, UpdateTotalDiamond).
  static inline rc::Event<> updateTotalGoldEvent;
  /// A reward was paid (BonusCurrency): amount, and whether it was gold.
  static inline rc::Event<int, std::optional<bool>> newBonusCurrencyEvent;

  // ---- load and save ----------------------------------------------------------------------
  /// Parses the daily quest JSON text into questConfig and the leaderboard JSON text into
  /// fakePlayerConfig. `value` is unused. The sources name the texts in errors (their files).
  /// Throws rc::AssetError on malformed text; both tables keep their previous contents then.
  static void LoadConfig(const std::string& value, const std::string& quests, const std::string& fakePlayers,
                         const std::string& questsSource = "daily quest text",
                         const std::string& fakePlayersSource = "leaderboard text");
  /// Loads the configuration assets, resets playMode to Normal, and reads every stored player
  /// value over the in-memory one (LoadPlayerValues). Throws rc::AssetError from the assets,
  /// before any player value is touched.
  static void LoadUserInfor();
  /// The store part of LoadUserInfor: playMode to Normal, the flags, balances, zombie counters
  /// and the PlayerIndex record (an unreadable record reads as a fresh one, with a warning).
  static void LoadPlayerValues();
  /// Fills the three zombie sound lists and the battle tips, in their fixed orders.
  static void LoadGlobalData();
  /// Writes the player state to the store and flushes it. Refused (with a warning) until the
  /// profile has been read once, so an early save can never overwrite the stored balances.
  static void SaveAllInfor();
  /// True once LoadPlayerValues has run in this session.
  static bool IsProfileLoaded() { return profileLoaded_; }

  // ---- currencies -------------------------------------------------------------------------
  /// Adds a signed amount of gold, raises updateTotalGoldEvent; a gain on a counted day also
  /// adds to goldEarnedInDay and raises the hub's in-game update. Saves. Balances saturate at
  /// the int range instead of wrapping.
  static void UpdateTotalGold(int value);
  /// Adds a signed amount of diamonds, raises updateTotalGoldEvent, saves.
  static void UpdateTotalDiamond(int value);
  /// Adds a signed number of keys, capped at 3 (no lower bound: callers spend only keys held). Saves.
  /// Reach it through MainController::UpdateKeyTreasure, which also raises the key event.
  static void UpdateKeyTreasure(int value);
  /// Pays a reward with its sound: gold when isGold is true ("ui_received_coin", and counted
  /// toward goldEarnedInDay on a counted day or when no day was ever stored), diamonds when false
  /// ("ui_received_gem"); nothing at all without a value. Raises the hub's in-game update and
  /// newBonusCurrencyEvent (not updateTotalGoldEvent); saves.
  static void BonusCurrency(int value, std::optional<bool> isGold);
  /// False with removeAds; otherwise whether the stored level has reached levelShowInterstitial.
  static bool CanShowInterstitial();
  /// Marks the ads removed (a purchase was made) and saves.
  static void RemoveAds();

  // ---- days ----------------------------------------------------------------------------
  /// True when the quest screen's "last-day" is unset (or unreadable) or lies on another local
  /// calendar date than now.
  static bool PassDay();
  /// The same test on the daily gift's "last-day-gift".
  static bool PassDayDailyGift();

  // ---- quests ----------------------------------------------------------------------------
  /// Decodes "quest_claimed": one id per comma-separated piece, an empty piece as 0 (so "3,7,"
  /// gives 3, 7, 0); "" or blanks give no ids. A piece that is not a number reads as 0, with one
  /// warning.
  static std::vector<int> GetQuestClaimed();
  /// Writes questClaimed: every id in decimal followed by a comma.
  static void SaveQuestClaimed();
  /// Progress of a quest: the counter its type names divided by its condition (0 for an unknown type).
  static float GetCurrentValue(const QuestItem& questItem);
  /// The incomplete quest with the highest progress (the earliest on ties), or the first quest
  /// when all are complete; nullptr when the table is empty. Valid until questConfig changes.
  static const QuestItem* FindAlmostCompletedDailyQuest();

  // ---- remaining troops --------------------------------------------------------------------
  /// Decodes "troop-remain" into records in stored order; nullopt when it is "" (or holds no
  /// readable record: broken records are skipped, with one warning). Refills remainTroopDataList.
  static std::optional<std::vector<RemainTroopData>> GetAllTroopRemainData();
  /// Stores the troops that survived a zombie day ("" for none).
  static void SaveTroopRemainData(const std::vector<RemainTroopData>& troops);

  /// Every static of the model, the save store (a fresh memory store), the event hub and the
  /// clock override back to their first-launch state.
  static void ResetForTests();

 private:
  static void AddZombieSound();
  static inline bool profileLoaded_ = false;
};
