/*
 * Checks how the upgrade table is read: the shipped file, the lookup of amounts by class and stat,
 * and the error that a bad table raises. Page and Row build pieces of JSON and ValidTable joins
 * them into a table that passes. The later tests change one spot of that table and hand it to
 * UpgradeRows::FromJson. A rejected table must throw rc::AssetError with the file name and the
 * path of the field at fault.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "game/progression/UpgradeRows.h"

namespace {

rc::Json Page(const char* cls, rc::Json rows) { return {{"characterClass", cls}, {"rows", rows}}; }
rc::Json Row(const char* stat, double amount) { return {{"stat", stat}, {"impactAmount", amount}}; }

// Every page once, one row each: the smallest valid table.
rc::Json ValidTable() {
  rc::Json pages = rc::Json::array();
  for (const char* c : {"Miner", "Sword", "Archer", "Spear", "Wizard", "Archer_Tower", "Giant"})
    pages.push_back(Page(c, rc::Json::array({Row("Health", 10)})));
  return {{"pages", pages}};
}

TEST(UpgradeRowsTest, TheShippedTableHasEveryPageWithAtMostThreeRows) {
  const std::filesystem::path previous = rc::Assets::Root();
  rc::Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);
  UpgradeRows rows = UpgradeRows::Load();
  // The asset root is shared by the process, so it is put back before the first ASSERT, which
  // could leave the test early.
  rc::Assets::SetRoot(previous);
  ASSERT_EQ(rows.pages.size(), 7u);
  for (CharacterClass c : UpgradeRows::kPageOrder) {
    const UpgradeRows::Page* page = rows.PageOf(c);
    ASSERT_NE(page, nullptr) << ToString(c);
    EXPECT_GE(page->rows.size(), 1u);
    EXPECT_LE(page->rows.size(), 3u);
  }
}

TEST(UpgradeRowsTest, LooksUpAmountsByClassAndStatWithNamesOrNumbers) {
  rc::Json j = ValidTable();
  // One row names its stat and the other gives the number 0, which must be read as Health: the
  // lookup below expects 15 for it.
  j["pages"][1] = Page("Sword", rc::Json::array({Row("Damage", 3), {{"stat", 0}, {"impactAmount", 15}}}));
  j["pages"][1]["characterClass"] = 4;  // a class may be written as its number
  rc::Json copy = j;
  UpgradeRows rows = UpgradeRows::FromJson(rc::JsonReader(copy, "rows.json"));
  EXPECT_EQ(rows.ImpactAmount(CharacterClass::Sword, Stat::Damage), 3.f);
  EXPECT_EQ(rows.ImpactAmount(CharacterClass::Sword, Stat::Health), 15.f);
  // A stat without a row and a class without a page both give nullopt, so a caller can tell "no
  // upgrade" from an amount.
  EXPECT_EQ(rows.ImpactAmount(CharacterClass::Sword, Stat::AttackSpeed), std::nullopt);
  EXPECT_EQ(rows.ImpactAmount(CharacterClass::Healer, Stat::Health), std::nullopt);
  EXPECT_EQ(rows.PageOf(CharacterClass::Healer), nullptr);
}

TEST(UpgradeRowsTest, BadTablesNameTheFieldAndTheProblem) {
  struct Case {
    const char* what;
    void (*edit)(rc::Json&);
    const char* field;
  } cases[] = {
      {"a page missing", [](rc::Json& j) { j["pages"].erase(6); }, "pages"},
      {"a page twice", [](rc::Json& j) { j["pages"][6]["characterClass"] = "Miner"; }, "pages[6].characterClass"},
      {"a class without a page", [](rc::Json& j) { j["pages"][0]["characterClass"] = "Healer"; }, "pages[0].characterClass"},
      {"four rows",
       [](rc::Json& j) {
         // Four different stats, so the limit of three rows is what rejects the table and not the
         // rule against repeated stats.
         j["pages"][1]["rows"] = rc::Json::array({Row("Health", 1), Row("Damage", 1), Row("AttackSpeed", 1), Row("MovementSpeed", 1)});
       },
       "pages[1].rows"},
      {"a cost row", [](rc::Json& j) { j["pages"][2]["rows"][0]["stat"] = "Cost"; }, "pages[2].rows[0].stat"},
      {"a stat twice", [](rc::Json& j) { j["pages"][3]["rows"].push_back(Row("Health", 2)); }, "pages[3].rows[1].stat"},
      {"no amount", [](rc::Json& j) { j["pages"][4]["rows"][0]["impactAmount"] = 0; }, "pages[4].rows[0].impactAmount"},
      {"an unknown stat", [](rc::Json& j) { j["pages"][5]["rows"][0]["stat"] = "Luck"; }, "pages[5].rows[0].stat"},
  };
  for (const Case& c : cases) {
    // A fresh table for each case keeps the edits apart, so the reported field can only come from
    // this case's edit.
    rc::Json j = ValidTable();
    c.edit(j);
    try {
      UpgradeRows::FromJson(rc::JsonReader(j, "rows.json"));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const rc::AssetError& e) {
      EXPECT_EQ(e.file(), "rows.json") << c.what;
      // Indices count from 0 and point at the later of two duplicates: Miner is already pages[0],
      // so the copy is reported at pages[6]. A missing page has no index, so the field is just
      // "pages".
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
