// The battle puts its objects on physics layers so that only pairs some trigger hook acts on
// are ever tested (see BattleLayers); this checks the scene is built that way.
#include "../BattleHarness.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/PlayerController.h"
#include "game/battle/EnemyController.h"
#include "game/units/Border.h"
#include "game/units/GoldOre.h"
#include "game/units/Statue.h"

namespace {

using BL = BattleLayers;

// Each test gets a battle of level 0 that is built but has not stepped a frame, so the layers
// checked are those given while the scene is built.
class BattleLayersTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadLevel(0);
  }
  // The layer pairs are static state of the physics module, outside the scene. They are put back
  // last, so later tests do not inherit the battle's table.
  void TearDown() override {
    BattleTest::TearDown();
    rc::Physics2D::ResetLayerCollisions();
  }
};

TEST_F(BattleLayersTest, EveryBattleObjectIsOnItsLayer) {
  for (Statue* s : rc::Scene::FindObjectsOfType<Statue>()) EXPECT_EQ(s->gameObject().layer, BL::Statue(s->isPlayer));
  for (GoldOre* o : rc::Scene::FindObjectsOfType<GoldOre>()) EXPECT_EQ(o->gameObject().layer, BL::kField);
  for (Border* b : rc::Scene::FindObjectsOfType<Border>()) EXPECT_EQ(b->gameObject().layer, BL::kField);
  auto* player = rc::Scene::FindObjectOfType<PlayerController>();
  auto* enemy = rc::Scene::FindObjectOfType<EnemyController>();
  // The casts give both pointers one type, which the braced list needs to be iterated.
  for (Army* army : {static_cast<Army*>(player), static_cast<Army*>(enemy)}) {
    // The armies' units are instantiated from templates, so checking one template per side covers
    // body, sensor and weapon without spawning anything.
    rc::GameObject* tpl = army->TemplateAt(0);
    ASSERT_NE(tpl, nullptr);
    const bool side = army->IsPlayerSide();
    EXPECT_EQ(tpl->layer, BL::Unit(side));
    // Both children are dereferenced unchecked: renaming "observer" or "weapon" crashes this test
    // instead of failing an expectation.
    EXPECT_EQ(tpl->Find("observer")->layer, BL::Sensor(side));
    EXPECT_EQ(tpl->Find("weapon")->layer, BL::Weapon(side));
  }
}

TEST_F(BattleLayersTest, OnlyPairsAHookActsOnAreTested) {
  struct Pair {
    int a, b;
    bool tested;
  } pairs[] = {
      {BL::kPlayerSensor, BL::kEnemyUnit, true},     {BL::kPlayerSensor, BL::kEnemyStatue, true},
      {BL::kPlayerWeapon, BL::kEnemyUnit, true},     {BL::kPlayerArrow, BL::kEnemyStatue, true},
      {BL::kPlayerWeapon, BL::kField, true},         {BL::kPlayerUnit, BL::kField, true},
      {BL::kEnemyUnit, BL::kPlayerStatue, true},     {BL::kDefault, BL::kPlayerUnit, true},
      {BL::kPlayerSensor, BL::kPlayerUnit, false},   {BL::kPlayerSensor, BL::kEnemySensor, false},
      {BL::kPlayerSensor, BL::kField, false},        {BL::kPlayerWeapon, BL::kPlayerStatue, false},
      {BL::kEnemyArrow, BL::kEnemyUnit, false},      {BL::kPlayerUnit, BL::kEnemyUnit, false},
      {BL::kEnemyWeapon, BL::kPlayerArrow, false},   {BL::kEnemyArrow, BL::kField, false},
  };
  // The query answers the opposite question, whether a pair is ignored, hence the negation: a
  // player sensor against a player unit has tested = false and must return true.
  for (const Pair& p : pairs)
    EXPECT_EQ(rc::Physics2D::GetIgnoreLayerCollision(p.a, p.b), !p.tested) << p.a << " and " << p.b;
}

}  // namespace
