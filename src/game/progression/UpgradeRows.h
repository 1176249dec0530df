#pragma once
// The stat rows of the upgrade screen ("UpgradeRows"): for each of the seven class pages, up to
// three stats and the amount one upgrade level adds to each. Read-only during play.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"
#include "game/core/Stat.h"

class UpgradeRows {
 public:
  static constexpr const char* ASSET = "UpgradeRows";
  static constexpr int kMaxRowsPerPage = 3;
  /// The classes with a page, in the panel's order.
  static constexpr CharacterClass kPageOrder[] = {CharacterClass::Miner,  CharacterClass::Sword,
                                                  CharacterClass::Archer, CharacterClass::Spear,
                                                  CharacterClass::Wizard, CharacterClass::Archer_Tower,
                                                  CharacterClass::Giant};

  /// One row: a level adds `impactAmount` to `impactStat` (TrainingTime: takes it off).
  struct Row {
    Stat impactStat = Stat::Health;
    float impactAmount = 0.f;
  };
  struct Page {
    CharacterClass characterClass = CharacterClass::Sword;
    std::vector<Row> rows;  ///< at most kMaxRowsPerPage, each stat once
  };

  /// The pages as read; every class of kPageOrder exactly once, in the file's order.
  std::vector<Page> pages;

  /// The page of a class; nullptr for a class without one.
  const Page* PageOf(CharacterClass characterClass) const;
  /// The amount per level of (class, stat); nullopt when the class page has no such row.
  std::optional<float> ImpactAmount(CharacterClass characterClass, Stat stat) const;

  /// Reads the table. Throws rc::AssetError naming the file and field on: a class without a
  /// page or with two, a page for another class, more than three rows, a stat twice on one
  /// page, a Cost row (upgrades never change the price), or an amount that is not above 0.
  static UpgradeRows FromJson(const rc::JsonReader& r);
  /// Loads config/<asset>.json.
  static UpgradeRows Load(const std::string& asset = ASSET);
};
