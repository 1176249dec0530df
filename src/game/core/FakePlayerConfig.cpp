/*
 * Turns the leaderboard JSON into rival records, kept in the order of the text, and looks them up
 * by id with a linear scan.
 */
#include "game/core/FakePlayerConfig.h"

#include "game/core/ConfigJson.h"

std::optional<FakePlayer> FakePlayerConfig::GetItem(int id) const {
  for (const FakePlayer& p : leaderboard)
    if (p.id == id) return p;
  return std::nullopt;
}

FakePlayerConfig FakePlayerConfig::FromJson(const rc::JsonReader& r) {
  FakePlayerConfig c;
  ConfigJson::ForEach(r, "leaderboard", [&](const rc::JsonReader& e) { c.leaderboard.push_back(FakePlayer::FromJson(e)); });
  return c;
}

FakePlayerConfig FakePlayerConfig::Parse(const std::string& text, const std::string& source) {
  rc::Json j = rc::Assets::Parse(text, source);
  return FromJson(rc::JsonReader(j, source));
}

FakePlayerConfig FakePlayerConfig::Load(const std::string& asset) {
  // The text itself comes from the asset; this name just labels it in errors.
  std::string file = ConfigJson::FileOf(asset);
  return Parse(rc::Assets::ReadFile("config/" + asset + ".json"), file);
}
