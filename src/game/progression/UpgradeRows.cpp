/*
 * Reads the upgrade table from JSON and answers lookups by scanning it. Load hands the parsed file
 * to FromJson, which checks each page and row before storing it and looks for missing pages last.
 * PageOf serves both those checks and ImpactAmount.
 */
#include "game/progression/UpgradeRows.h"

#include <algorithm>

#include "game/core/ConfigJson.h"

namespace {
bool HasPage(CharacterClass c) {
  return std::find(std::begin(UpgradeRows::kPageOrder), std::end(UpgradeRows::kPageOrder), c) !=
         std::end(UpgradeRows::kPageOrder);
}
}  // namespace

// The result points into pages, so it holds only while that vector is left unchanged.
const UpgradeRows::Page* UpgradeRows::PageOf(CharacterClass characterClass) const {
  for (const Page& p : pages)
    if (p.characterClass == characterClass) return &p;
  return nullptr;
}

std::optional<float> UpgradeRows::ImpactAmount(CharacterClass characterClass, Stat stat) const {
  if (const Page* p = PageOf(characterClass))
    for (const Row& row : p->rows)
      if (row.impactStat == stat) return row.impactAmount;
  return std::nullopt;
}

UpgradeRows UpgradeRows::FromJson(const rc::JsonReader& r) {
  UpgradeRows table;
  size_t index = 0;
  ConfigJson::ForEach(r, "pages", [&](const rc::JsonReader& e) {
    // Paths in errors count from zero: "pages[2].rows[1].stat" is the second row of the third
    // page.
    const std::string at = "pages[" + std::to_string(index++) + "]";
    Page page;
    page.characterClass = ConfigJson::ReadCharacterClass(e, "characterClass");
    const std::string name(ToString(page.characterClass));
    if (!HasPage(page.characterClass)) r.Fail(at + ".characterClass", name + " has no upgrade page");
    // The page joins the table only after its own checks, so this search cannot find the page
    // itself.
    if (table.PageOf(page.characterClass)) r.Fail(at + ".characterClass", name + " has a page already");
    size_t rowIndex = 0;
    ConfigJson::ForEach(e, "rows", [&](const rc::JsonReader& rowReader) {
      const std::string rowAt = at + ".rows[" + std::to_string(rowIndex++) + "]";
      Row row;
      row.impactStat = ConfigJson::ReadStat(rowReader, "stat");
      row.impactAmount = ConfigJson::ReadFloat(rowReader, "impactAmount");
      // Tested before the push: a fourth row meets a size of 3 and fails.
      if (int(page.rows.size()) == kMaxRowsPerPage)
        r.Fail(at + ".rows", "has more than " + std::to_string(kMaxRowsPerPage) + " rows");
      if (row.impactStat == Stat::Cost) r.Fail(rowAt + ".stat", "Cost cannot be upgraded");
      for (const Row& other : page.rows)
        if (other.impactStat == row.impactStat)
          r.Fail(rowAt + ".stat", std::string(ToString(row.impactStat)) + " is on this page twice");
      // Written as a negated test so that NaN fails too.
      if (!(row.impactAmount > 0.f)) r.Fail(rowAt + ".impactAmount", "must be above 0");
      page.rows.push_back(row);
    });
    table.pages.push_back(std::move(page));
  });
  // With other classes and duplicates refused above, this leaves each class of kPageOrder present
  // exactly once.
  for (CharacterClass c : kPageOrder)
    if (!table.PageOf(c)) r.Fail("pages", std::string(ToString(c)) + " has no page");
  return table;
}

UpgradeRows UpgradeRows::Load(const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  return FromJson(rc::JsonReader(j, ConfigJson::FileOf(asset)));
}
