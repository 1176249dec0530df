// The upgrade model of the simulator: what a player has bought by a level, how a profile file is
// read, and how a profile reaches the units (through the save store and SetupStats).
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "game/core/LevelConfig.h"
#include "game/core/PlayerPrefController.h"
#include "game/core/TroopUnlockManager.h"
#include "game/progression/UpgradeRows.h"
#include "game/sim/ExpectedProfile.h"
#include "game/sim/PlayerProfile.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

namespace sim_test {
namespace {

// One row a page, and two for the swordsman, as in the worked example of docs/simulator.md.
UpgradeRows ExampleRows() {
  rc::Json pages = rc::Json::array();
  auto page = [&](const char* c, rc::Json rows) { pages.push_back({{"characterClass", c}, {"rows", rows}}); };
  page("Miner", {{{"stat", "BagSize"}, {"impactAmount", 20}}});
  page("Sword", {{{"stat", "Damage"}, {"impactAmount", 3}}, {{"stat", "Health"}, {"impactAmount", 15}}});
  page("Archer", {{{"stat", "Damage"}, {"impactAmount", 2}}});
  page("Spear", {{{"stat", "Health"}, {"impactAmount", 30}}});
  page("Wizard", {{{"stat", "SummonLimit"}, {"impactAmount", 1}}});
  page("Archer_Tower", {{{"stat", "Health"}, {"impactAmount", 50}}});
  page("Giant", {{{"stat", "TrainingTime"}, {"impactAmount", 1}}});
  rc::Json j = {{"pages", pages}};
  return UpgradeRows::FromJson(rc::JsonReader(j, "rows"));
}

TroopUnlockManager ExampleUnlocks() {
  TroopUnlockManager u;
  for (auto [c, l] : {std::pair{CharacterClass::Miner, 0}, {CharacterClass::Sword, 0}, {CharacterClass::Archer, 2},
                      {CharacterClass::Spear, 4}, {CharacterClass::Archer_Tower, 6}, {CharacterClass::Wizard, 8},
                      {CharacterClass::Giant, 12}})
    u.conditions.push_back({c, l});
  return u;
}

// Rewards 1000, 1500 and 2600 gold for the first three levels, nothing after.
LevelConfig ExampleLevels(int count) {
  LevelConfig levels;
  for (int i = 0; i < count; ++i) {
    LevelConfig::Config c;
    c.goldReward = i == 0 ? 1000 : i == 1 ? 1500 : i == 2 ? 2600 : 0;
    levels.configs.push_back(c);
  }
  return levels;
}

TEST(ExpectedProfileTest, WorkedExampleOfWhatThreeWinsBuy) {
  const UpgradeRows rows = ExampleRows();
  const TroopUnlockManager unlocks = ExampleUnlocks();
  const LevelConfig levels = ExampleLevels(30);
  // Level 0: nothing won yet.
  ExpectedProfile::Result fresh = ExpectedProfile::ForLevel(0, levels, unlocks, rows, 1000);
  EXPECT_TRUE(fresh.profile.tiers.empty());
  EXPECT_TRUE(fresh.profile.upgradeLevels.empty());
  // After level 0 (1000 gold): Sword Damage, the first of the 1000-gold rows open at level 1.
  ExpectedProfile::Result one = ExpectedProfile::ForLevel(1, levels, unlocks, rows, 1000);
  EXPECT_EQ(one.profile.upgradeLevels, (std::map<std::pair<CharacterClass, Stat>, int>{
                                           {{CharacterClass::Sword, Stat::Damage}, 1}}));
  EXPECT_EQ(one.goldLeft, 0);
  // After level 1 (1500): Sword Health for 1000 (Damage now costs 2000); 500 left over.
  // After level 2 (+2600 = 3100): the archers open: Archer Damage and Miner BagSize for 1000
  // each; the 2000-gold rows wait. 1100 left.
  ExpectedProfile::Result three = ExpectedProfile::ForLevel(3, levels, unlocks, rows, 1000);
  EXPECT_EQ(three.profile.upgradeLevels, (std::map<std::pair<CharacterClass, Stat>, int>{
                                             {{CharacterClass::Sword, Stat::Damage}, 1},
                                             {{CharacterClass::Sword, Stat::Health}, 1},
                                             {{CharacterClass::Archer, Stat::Damage}, 1},
                                             {{CharacterClass::Miner, Stat::BagSize}, 1}}));
  EXPECT_EQ(three.goldEarned, 5100);
  EXPECT_EQ(three.goldLeft, 1100);
  EXPECT_EQ(three.diamondsEarned, 3 * ExpectedProfile::kDiamondsPerWin);
  EXPECT_TRUE(three.profile.tiers.empty());
}

TEST(ExpectedProfileTest, DiamondsRaiseTheLowestTierFirstFightersBeforeTheRest) {
  const UpgradeRows rows = ExampleRows();
  const TroopUnlockManager unlocks = ExampleUnlocks();
  const LevelConfig levels = ExampleLevels(40);
  static_assert(ExpectedProfile::kDiamondsPerWin * 14 == ExpectedProfile::kTierPrices[0]);
  // Thirteen wins are 195 diamonds: no tier yet; the fourteenth pays for the swordsmen's.
  EXPECT_TRUE(ExpectedProfile::ForLevel(13, levels, unlocks, rows, 1000).profile.tiers.empty());
  ExpectedProfile::Result r14 = ExpectedProfile::ForLevel(14, levels, unlocks, rows, 1000);
  EXPECT_EQ(r14.profile.tiers, (std::map<CharacterClass, int>{{CharacterClass::Sword, 2}}));
  EXPECT_EQ(r14.diamondsLeft, 0);
  // The next 210 go to the archers (tier 1), not to a third swordsman tier.
  ExpectedProfile::Result r28 = ExpectedProfile::ForLevel(28, levels, unlocks, rows, 1000);
  EXPECT_EQ(r28.profile.tiers,
            (std::map<CharacterClass, int>{{CharacterClass::Sword, 2}, {CharacterClass::Archer, 2}}));
}

TEST(ExpectedProfileTest, AZeroUpgradeCostDoesNotBuyForEver) {
  const UpgradeRows rows = ExampleRows();
  ExpectedProfile::Result r = ExpectedProfile::ForLevel(2, ExampleLevels(3), ExampleUnlocks(), rows, 0);
  EXPECT_GT(r.profile.UpgradeLevelOf(CharacterClass::Sword, Stat::Damage), 0);
  EXPECT_GE(r.goldLeft, 0);
}

TEST(PlayerProfileTest, ReadsTiersAndLevelsByNameAndRefusesWhatTheScreenCannotBuy) {
  const UpgradeRows rows = ExampleRows();
  rc::Json good = rc::Json::parse(R"({"tiers": {"Sword": 3, "Giant": 1}, "upgrades": {"Sword": {"Damage": 2.0}}})");
  PlayerProfile p = PlayerProfile::FromJson(rc::JsonReader(good, "p.json"), rows);
  EXPECT_EQ(p.TierOf(CharacterClass::Sword), 3);
  EXPECT_EQ(p.TierOf(CharacterClass::Archer), 1);
  EXPECT_EQ(p.UpgradeLevelOf(CharacterClass::Sword, Stat::Damage), 2);
  EXPECT_EQ(PlayerProfile::FromJson(rc::JsonReader(p.ToJson(), "again"), rows).tiers.at(CharacterClass::Sword), 3);

  struct Bad {
    const char* json;
    const char* field;
  } bad[] = {
      {R"([1, 2])", ""},
      {R"({"tiers": {"Swordsman": 2}})", "tiers.Swordsman"},
      {R"({"tiers": {"Healer": 2}})", "tiers.Healer"},
      {R"({"tiers": {"Sword": 5}})", "tiers.Sword"},
      {R"({"tiers": {"Sword": 1.5}})", "tiers.Sword"},
      {R"({"tiers": []})", "tiers"},
      {R"({"upgrades": {"Sword": {"Luck": 1}}})", "upgrades.Sword.Luck"},
      {R"({"upgrades": {"Sword": {"AttackSpeed": 1}}})", "upgrades.Sword.AttackSpeed"},
      {R"({"upgrades": {"Sword": {"Damage": -1}}})", "upgrades.Sword.Damage"},
      {R"({"upgrades": {"Sword": 3}})", "upgrades.Sword"},
  };
  for (const Bad& b : bad) {
    rc::Json j = rc::Json::parse(b.json);
    try {
      PlayerProfile::FromJson(rc::JsonReader(j, "p.json"), rows);
      ADD_FAILURE() << b.json << " was accepted";
    } catch (const rc::AssetError& e) {
      EXPECT_EQ(e.field(), b.field) << b.json << ": " << e.what();
    }
  }
  EXPECT_THROW(PlayerProfile::LoadFile("/no/such/profile.json", rows), rc::AssetError);
}

class ProfileToUnitTest : public battle_test::BattleTest {
 protected:
  ProfileToUnitTest() : BattleTest(battle_test::SimField()) {}
};

TEST_F(ProfileToUnitTest, AnAppliedProfileGivesTheUnitsItsTiersAndUpgrades) {
  const UpgradeRows rows = UpgradeRows::Load();  // the fixture's: Sword Damage 3, Sword Health 15
  PlayerProfile p;
  p.tiers[CharacterClass::Sword] = 2;
  p.upgradeLevels[{CharacterClass::Sword, Stat::Damage}] = 2;
  p.Apply(rows);
  EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass::Sword, true), 2);
  EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass::Archer, true), 1);
  EXPECT_EQ(PlayerPrefController::GetUpgradeLevel(CharacterClass::Sword, Stat::Damage), 2);
  EXPECT_EQ(PlayerPrefController::GetUpgradeLevel(CharacterClass::Sword, Stat::Health), 0);
  EXPECT_EQ(PlayerPrefController::GetImpactAmount(CharacterClass::Sword, Stat::Health), 15.f);

  // The fixture's swordsman: 100 health, 10 damage. Tier 2 adds 10 %, two levels 2 x 3 damage.
  rc::GameObject* tpl = rc::Scene::CreateTemplate("Player Sword");
  auto* unit = tpl->AddComponent<CharacterController2D>();
  unit->characterClass = CharacterClass::Sword;
  unit->isPlayerTrooper = true;
  auto* health = tpl->AddComponent<Health>();
  unit->SetupStats(1.f);
  EXPECT_FLOAT_EQ(unit->damage, 10.f * 1.1f + 6.f);
  EXPECT_FLOAT_EQ(health->healthPoints, 100.f * 1.1f);
}

}  // namespace
}  // namespace sim_test
