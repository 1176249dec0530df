/*
 * Holds a player's upgrades, reads them from JSON, writes them back and applies them to the player
 * store. Both maps are sparse: a missing tier means 1 and a missing upgrade level means 0, and the
 * two lookups supply these defaults to the other methods. Reading checks each class and stat
 * against the upgrade pages, so a misspelt name is an error rather than an upgrade silently lost.
 */
#include "game/sim/PlayerProfile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/core/PlayerPrefController.h"
#include "game/progression/UpgradeRows.h"

int PlayerProfile::TierOf(CharacterClass c) const {
  auto it = tiers.find(c);
  return it == tiers.end() ? 1 : it->second;
}

int PlayerProfile::UpgradeLevelOf(CharacterClass c, Stat s) const {
  auto it = upgradeLevels.find({c, s});
  return it == upgradeLevels.end() ? 0 : it->second;
}

// Walks the pages rather than the profile's own maps, so classes and stats the profile does not
// mention are written too, at tier 1 and level 0. An entry for a class without a page is not
// written.
void PlayerProfile::Apply(const UpgradeRows& rows) const {
  for (const UpgradeRows::Page& page : rows.pages) {
    PlayerPrefController::SetCharacterClassLevel(page.characterClass, TierOf(page.characterClass), true);
    for (const UpgradeRows::Row& row : page.rows) {
      // The amount comes from the row and the level from the profile; both are stored for the same
      // class and stat.
      PlayerPrefController::SetImpactAmount(page.characterClass, row.impactStat, row.impactAmount);
      PlayerPrefController::SetUpgradeLevel(page.characterClass, row.impactStat,
                                            UpgradeLevelOf(page.characterClass, row.impactStat));
    }
  }
}

namespace {
// A whole number in [lo, hi] (JSON may write 2 or 2.0).
int ReadWhole(const rc::JsonReader& r, const std::string& field, int lo, int hi, const std::string& what) {
  const rc::Json& v = r.At(field);
  if (!v.is_number()) r.Fail(field, "must be a number");
  double d = v.get<double>();
  // Accepts 2.0 but not 2.5. The range is checked on the double before the cast, since converting
  // a value that does not fit an int is undefined.
  if (!std::isfinite(d) || d != std::floor(d)) r.Fail(field, "must be a whole number");
  if (d < lo || d > hi) r.Fail(field, what);
  return int(d);
}

// Relies on Fail throwing: were it to return, an unknown name would lead to reading an empty
// optional.
CharacterClass PageClass(const rc::JsonReader& r, const std::string& name, const UpgradeRows& rows) {
  std::optional<CharacterClass> c = CharacterClassFromName(name);
  if (!c) r.Fail(name, "is not a troop class");
  if (!rows.PageOf(*c)) r.Fail(name, "has no upgrade page");
  return *c;
}
}  // namespace

// Both sections are optional, and an empty object gives a fresh profile. Errors are raised through
// the reader nearest to the field, so that the message can point at the right place.
PlayerProfile PlayerProfile::FromJson(const rc::JsonReader& r, const UpgradeRows& rows) {
  if (!r.json().is_object()) r.Fail("", "must be an object");
  PlayerProfile p;
  if (r.Has("tiers")) {
    rc::JsonReader tiers = r.Child("tiers");
    if (!tiers.json().is_object()) r.Fail("tiers", "must be an object of class names");
    for (auto it = tiers.json().begin(); it != tiers.json().end(); ++it) {
      CharacterClass c = PageClass(tiers, it.key(), rows);
      p.tiers[c] = ReadWhole(tiers, it.key(), 1, 4, "must be a tier from 1 to 4");
    }
  }
  if (r.Has("upgrades")) {
    rc::JsonReader ups = r.Child("upgrades");
    if (!ups.json().is_object()) r.Fail("upgrades", "must be an object of class names");
    for (auto it = ups.json().begin(); it != ups.json().end(); ++it) {
      CharacterClass c = PageClass(ups, it.key(), rows);
      rc::JsonReader stats = ups.Child(it.key());
      if (!stats.json().is_object()) ups.Fail(it.key(), "must be an object of stat names");
      for (auto s = stats.json().begin(); s != stats.json().end(); ++s) {
        std::optional<Stat> stat = StatFromName(s.key());
        if (!stat) stats.Fail(s.key(), "is not a stat");
        // A real stat is still refused when this class's page has no row for it, because Apply
        // would never write it.
        if (!rows.ImpactAmount(c, *stat)) stats.Fail(s.key(), "is not an upgrade row of " + it.key());
        p.upgradeLevels[{c, *stat}] = ReadWhole(stats, s.key(), 0, 1000000, "must not be negative");
      }
    }
  }
  return p;
}

// The path goes along to the parser and the reader so that their errors can name the file.
PlayerProfile PlayerProfile::LoadFile(const std::string& path, const UpgradeRows& rows) {
  std::ifstream in(path);
  if (!in) throw rc::AssetError(path, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  rc::Json j = rc::Assets::Parse(text.str(), path);
  return FromJson(rc::JsonReader(j, path), rows);
}

// Leaves out tiers of 1 and levels of 0, which the lookups return anyway, so reading the result
// back gives the same upgrades. Both sections are written even when empty.
rc::Json PlayerProfile::ToJson() const {
  rc::Json out = rc::Json::object();
  rc::Json t = rc::Json::object(), u = rc::Json::object();
  for (auto& [c, tier] : tiers)
    if (tier > 1) t[std::string(ToString(c))] = tier;
  for (auto& [key, level] : upgradeLevels)
    if (level > 0) u[std::string(ToString(key.first))][std::string(ToString(key.second))] = level;
  out["tiers"] = t;
  out["upgrades"] = u;
  return out;
}
