#pragma once
// The zombie mode's leaderboard rivals, parsed from the leaderboard JSON text handed to the
// model at start-up: {"leaderboard": [{"id":..,"name":..,"score":..}, ...]}.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/FakePlayer.h"

class FakePlayerConfig {
 public:
  /// The config/ asset the start-up reads the leaderboard text from.
  static constexpr const char* ASSET = "Leaderboard";

  std::vector<FakePlayer> leaderboard;

  /// The first record with that id, or nullopt.
  std::optional<FakePlayer> GetItem(int id) const;

  static FakePlayerConfig FromJson(const rc::JsonReader& r);
  /// Parses the leaderboard text; `source` names it in errors (a file path or "leaderboard").
  static FakePlayerConfig Parse(const std::string& text, const std::string& source = "leaderboard");
  /// Loads config/<asset>.json.
  static FakePlayerConfig Load(const std::string& asset = ASSET);
};
