#pragma once
// Reads the game's tuning values from the remote configuration service into the model. A
// long-lived object: it registers the defaults when created, fetches once when first shown,
// then activates and parses, whether or not the fetch worked. Until then the model's fields
// keep their initial values.
//
// Server values are input: a value of the wrong kind (text for a number, a fraction, a number
// out of its key's range) gives the key's default with one warning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/IRemoteConfigService.h"

class RemoteConfig : public rc::Component {
 public:
  static constexpr const char* KEY_SHOW_INTER_AT_LEVEL = "SHOW_INTER_AT_LEVEL";
  static constexpr const char* KEY_SHOW_INTERS_BACK_HOME = "SHOW_INTERS_BACK_HOME";
  static constexpr const char* FIRST_OPEN_TO_GAME = "FIRST_OPEN_TO_GAME";
  static constexpr const char* SHOW_UPGRADE_BUTTON = "SHOW_UPGRADE_BUTTON";
  static constexpr const char* WATCH_AD_GET_DIAMOND = "WATCH_AD_GET_DIAMOND";
  static constexpr const char* WATCH_AD_GET_GOLD = "WATCH_AD_GET_GOLD";
  static constexpr const char* SHOW_WATCH_AD_DIAMOND = "SHOW_WATCH_AD_DIAMOND";
  static constexpr const char* WATCH_AD_DIAMOND_VALUE = "WATCH_AD_DIAMOND_VALUE";
  static constexpr const char* KEY_SPECIAL_OFFER_VALUE_CONFIG = "SPECIAL_OFFER_VALUE_CONFIG";
  static constexpr const char* KEY_SPECIAL_OFFER_TIME = "SPECIAL_OFFER_TIME";
  static constexpr const char* KEY_SPECIAL_OFFER_DURATION = "SPECIAL_OFFER_DURATION";
  static constexpr const char* KEY_LEVEL_DROP_KEY_TREASURE = "LEVEL_DROP_KEY_TREASURE";
  static constexpr const char* KEY_LEVEL_SHOW_AD_TROOP = "LEVEL_SHOW_AD_TROOP";
  static constexpr const char* KEY_LEVEL_SHOW_ITEMS = "LEVEL_SHOW_ITEMS";
  static constexpr const char* KEY_INTER_SHOP_INGAME_DURATION = "INTER_SHOP_INGAME_DURATION";
  static constexpr const char* KEY_LEVEL_SHOW_DRAGON = "LEVEL_SHOW_DRAGON";
  static constexpr const char* KEY_SHOW_DRAGON_DURATION = "SHOW_DRAGON_DURATION";
  static constexpr const char* KEY_ENEMY_BONUS_GOLD = "ENEMY_BONUS_GOLD";
  static constexpr const char* KEY_FREE_SPIN_DURATION = "FREE_SPIN_DURATION";
  static constexpr const char* KEY_LEVEL_TEST_LIST = "LEVEL_TEST_LIST";
  /// Removed from a test key's name to give the level it replaces ("LEVEL_TEST_12" -> "12").
  static constexpr const char* LEVEL_TEST_PREFIX = "LEVEL_TEST_";

  /// The service every RemoteConfig reads; set by the boot step (or a test) before one is made.
  static void SetService(std::shared_ptr<IRemoteConfigService> service) { service_ = std::move(service); }
  static IRemoteConfigService* service() { return service_.get(); }

  void Awake() override;  // survives scene changes; SetDefault
  void Start() override;  // FetchDataAsync

  /// Registers every key's default with the service.
  void SetDefault();
  /// Fetches with a cache expiry of zero; FetchComplete follows, whatever the outcome.
  void FetchDataAsync();
  /// Activates the fetched values (or none, after a failure); ParseData follows either way.
  static void FetchComplete(bool fetchOk);
  /// Copies every key into its model field, in the table's order, then the level test list.
  static void ParseData();

  /// True once ParseData has run in this session; parsed() is raised each time it runs.
  static bool IsParsed() { return parsed_; }
  static rc::Event<>& parsed() { return parsedEvent_; }

  /// Every key and its default, as registered with the service.
  static std::map<std::string, nlohmann::json> Defaults();
  /// `text` split at every "," with no trimming; "" or blanks give an empty list.
  static std::vector<std::string> TextList(const std::string& text);
  /// Entry `index` of the special offer's list as a whole number; the default list's entry
  /// when the list is shorter (a server may send fewer than two) or the entry is not a number.
  static int64_t OfferValue(size_t index);
  /// Every model field the remote configuration sets, as one JSON object by field name.
  static nlohmann::ordered_json ModelSettings();

  static void ResetForTests();

 private:
  static inline std::shared_ptr<IRemoteConfigService> service_;
  static inline bool parsed_ = false;
  static inline rc::Event<> parsedEvent_;
  bool fetchStarted_ = false;
};
