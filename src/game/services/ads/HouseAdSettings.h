#pragma once
// How the game's own ad service behaves: how often an ad is there to show (the fill rate, drawn
// from a seeded model), how long it takes to start and to load, how long its screens last, and
// the three app-open ad units. Read from assets/ads/settings.json; every field has a default.
#include <array>
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"

struct HouseAdSettings {
  static constexpr const char* FILE = "ads/settings.json";

  /// Chance, 0..1, that a load finds an ad.
  float fillRate = 1.f;
  /// Seed of the fill model's own generator (the battle's random numbers are left alone).
  uint64_t seed = 1;
  /// Real seconds the service takes to start, and to load one ad.
  float initSeconds = 0.5f;
  float loadSeconds = 0.8f;
  /// Real seconds before a rewarded video that found no fill is tried again.
  float rewardedRetrySeconds = 10.f;
  /// Real seconds before an interstitial's and an app-open card's close button appears.
  float interstitialCloseDelay = 2.f;
  float appOpenCloseDelay = 1.f;
  /// Length of a rewarded video, seconds (its shots share it by their weights).
  float videoSeconds = 15.f;
  /// How long the banner shows one feature before the next.
  float bannerRotateSeconds = 20.f;
  std::array<std::string, 3> appOpenUnits{"house-app-open-tier-1", "house-app-open-tier-2", "house-app-open-tier-3"};

  static HouseAdSettings FromJson(const rc::JsonReader& r);
  /// Reads FILE under the asset folder; throws rc::AssetError for a malformed file.
  static HouseAdSettings Load();
};
