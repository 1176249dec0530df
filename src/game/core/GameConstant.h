#pragma once
// The battle's fixed numbers: the lane's vertical extent, the player's troop capacity, and the
// troop index that ties purchase buttons, unit templates and training to the six buyable classes.
#include <array>
#include <functional>

#include "game/core/CharacterClass.h"
#include "game/core/ClassRules.h"

class GameConstant {
 public:
  /// A callback without arguments or result (ad callbacks, deferred actions).
  using GameCallback = std::function<void()>;

  /// Vertical extent of the battle lane in world units; units stand at a random y in it.
  static constexpr float MIN_Y = -4.0f;
  static constexpr float MAX_Y = 1.0f;
  /// The player army's capacity, in troop slots.
  static constexpr int MAX_TROOP = 50;

  /// The config/ asset holding the daily quest JSON text handed to the model at start-up.
  static constexpr const char* DAILY_QUEST_ASSET = "DailyQuests";

  /// The notice raised when a rewarded video cannot be shown.
  static constexpr const char* MESSAGE_NO_ADS = "No video is available at this moment. Please try again later!";

  /// Interstitial reasons, by the break that asks for one.
  static constexpr const char* INTERSTITIAL_NEXT_LEVEL = "NEXT_LEVEL";
  static constexpr const char* INTERSTITIAL_QUIT = "QUIT";
  static constexpr const char* INTERSTITIAL_RESUME = "RESUME_LEVEL";
  static constexpr const char* ADS_RESTART_LEVEL = "ads_restart_level";
  static constexpr const char* INTERSTITIAL_SHOP_INGAME = "INTERSTITIAL_SHOP_INGAME";
  static constexpr const char* INTERSTITIAL_CLAIM_QUEST = "CLAIM_QUEST";

  /// Rewarded-video placements, by the offer that asks for one.
  static constexpr const char* ADS_X2_LEVEL_REWARD = "ads_x2_level_reward";
  static constexpr const char* ADS_BONUS_GOLD_IAP = "ads_bonus_gold_iap";
  static constexpr const char* ADS_BONUS_1000_GOLD = "ads_bonus_1000_gold";
  static constexpr const char* ADS_BONUS_DIAMOND_IAP = "ads_bonus_diamond_iap";
  static constexpr const char* ADS_BONUS_DIAMOND_IN_GAME = "ads_bonus_diamond_in_game";
  static constexpr const char* ADS_SUPPORT_IN_GAME = "ads_support_in_game";
  static constexpr const char* ADS_GET_KEY_TREASURE = "ads_get_key_treasure";
  static constexpr const char* ADS_SKIP_UPGRADE = "ads_skip_upgrade";
  static constexpr const char* ADS_RENEW_DAILY_QUEST = "ads_renew_daily_quest";
  static constexpr const char* ADS_X2_DAILY_QUEST_CHEST = "ads_x2_daily_quest_chest";
  static constexpr const char* ADS_DRAGON_INGAME = "ads_dragon_ingame";
  static constexpr const char* ADS_X2_DAILY_GIFT = "ads_x2_daily_gift";
  static constexpr const char* ADS_SPIN = "ads_spin";
  static constexpr const char* ADS_X2_SPIN_REWARD = "ads_x2_spin_reward";
  static constexpr const char* ADS_GET_IMMORTAL = "ads_get_immortal";

  /// Troop indexes of the purchase row, in row order.
  static constexpr int TROOP_SWORD = 0;
  static constexpr int TROOP_WIZARD = 1;
  static constexpr int TROOP_SPEAR = 2;
  static constexpr int TROOP_MINER = 3;
  static constexpr int TROOP_ARCHER = 4;
  static constexpr int TROOP_GIANT = 5;
  /// The archer tower's template index: it has a template but is never bought.
  static constexpr int TROOP_ARCHER_TOWER = 6;
  /// Number of buyable troop types (indexes 0 .. 5).
  static constexpr int NUMBER_OF_TROOP_TYPES = 6;

  /// The class behind a troop index 0..6; CharacterClass::None for any other index.
  static constexpr CharacterClass TroopIndexToClass(int troopIndex) {
    constexpr std::array<CharacterClass, 7> classes = {
        CharacterClass::Sword,  CharacterClass::Wizard, CharacterClass::Spear,       CharacterClass::Miner,
        CharacterClass::Archer, CharacterClass::Giant,  CharacterClass::Archer_Tower};
    return (troopIndex >= 0 && troopIndex < 7) ? classes[static_cast<std::size_t>(troopIndex)] : CharacterClass::None;
  }

  /// Troop slots a unit bought at `troopIndex` adds to the player's count; 0 for the archer
  /// tower and any index outside 0..5.
  static constexpr int TroopSlotsOfIndex(int troopIndex) {
    return (troopIndex >= 0 && troopIndex < NUMBER_OF_TROOP_TYPES) ? TroopSlotsOfClass(TroopIndexToClass(troopIndex)) : 0;
  }

  /// Troop slots freed when a unit of this class dies (the class rules table). Giant_King weighs
  /// as a Giant; every class the player cannot buy (statue, tower, healer, spear king, zombies)
  /// weighs 0.
  static constexpr int TroopSlotsOfClass(CharacterClass characterClass) { return RulesOf(characterClass).troopSlots; }
};
