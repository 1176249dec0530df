/*
 * Checks that a layer pair marked as ignored yields no trigger callbacks, whichever order the pair
 * is named in, while other pairs still meet. Each test overlaps one-unit boxes, advances whole
 * physics steps and compares the journal emptied by Take() with the exact expected lines. The
 * ignore matrix is static state behind Physics2D, so the fixture resets it around each test, and
 * the test that loops over cases resets it again for each one.
 */
#include "engine/core/Log.h"
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsLayerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics2D::ResetLayerCollisions();
  }
  void TearDown() override {
    Physics2D::ResetLayerCollisions();
    PhysicsTest::TearDown();
  }
  // Returns the object so a builder call can be wrapped in place. The layer is set after the
  // collider was added but before the next step.
  static GameObject* OnLayer(GameObject* go, int layer) {
    go->layer = layer;
    return go;
  }
};

TEST_F(PhysicsLayerTest, IgnoredPairsNeverMeetWhileEveryOtherPairDoes) {
  struct Case {
    int unitLayer, areaLayer;
    bool ignore;
    bool meets;
  } cases[] = {
      {3, 4, true, false},   // the ignored pair
      {4, 3, true, false},   // either order
      {3, 5, true, true},    // another layer of one side still meets it
      {0, 4, true, true},    // the default layer meets everything
      {3, 3, true, false},   // a layer can ignore itself
      {3, 4, false, true},   // nothing ignored
  };
  for (const Case& c : cases) {
    Scene::ResetForTests();
    Physics2D::ResetLayerCollisions();
    Take();
    // The call names 3 first in every row, so the row with the unit on 4 and the area on 3 checks
    // that order does not matter. Equal layers turn the call into (3, 3).
    if (c.ignore) Physics2D::IgnoreLayerCollision(3, c.unitLayer == c.areaLayer ? 3 : 4);
    OnLayer(Unit("unit", {0, 0}), c.unitLayer);
    OnLayer(Area("area", {0.5f, 0}), c.areaLayer);
    // The first step yields the enters and the second the stays.
    Steps(2);
    Lines got = Take();
    SCOPED_TRACE(testing::Message() << "layers " << c.unitLayer << " and " << c.areaLayer);
    if (c.meets) EXPECT_EQ(got, (Lines{"unit>area:enter", "area>unit:enter", "unit>area:stay", "area>unit:stay"}));
    else EXPECT_TRUE(got.empty());
  }
}

TEST_F(PhysicsLayerTest, ChangingTheMatrixOrALayerEndsAndRestartsPairs) {
  GameObject* unit = OnLayer(Unit("unit", {0, 0}), 3);
  OnLayer(Area("area", {0.5f, 0}), 4);
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>area:enter", "area>unit:enter"}));

  Physics2D::IgnoreLayerCollision(4, 3);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>area:exit", "area>unit:exit"}));
  Physics2D::IgnoreLayerCollision(3, 4, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>area:enter", "area>unit:enter"}));

  // Ends nothing yet, as the unit is still on 3. Going back to 3 later restarts the pair because 3
  // and 4 were allowed again above.
  Physics2D::IgnoreLayerCollision(5, 4);
  unit->layer = 5;  // moved onto an ignored layer while overlapping
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>area:exit", "area>unit:exit"}));
  unit->layer = 3;
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>area:enter", "area>unit:enter"}));
}

TEST_F(PhysicsLayerTest, ClonesKeepTheLayerOfTheirTemplate) {
  GameObject* tpl = Scene::CreateTemplate("unit");
  tpl->layer = 6;
  auto* rb = tpl->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  tpl->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
  tpl->AddComponent<TriggerLog>();
  Physics2D::IgnoreLayerCollision(6, 4);
  OnLayer(Area("area", {0.5f, 0}), 4);
  // Both areas overlap the copy and differ only in layer, so silence from "area" shows that the
  // copy's collider uses layer 6. "other" reports first because it was created before the copy.
  OnLayer(Area("other", {-0.5f, 0}), 2);
  GameObject* copy = Scene::Instantiate(tpl, {0, 0, 0});
  EXPECT_EQ(copy->layer, 6);
  Step();
  EXPECT_EQ(Take(), (Lines{"other>unit:enter", "unit>other:enter"}));
}

TEST_F(PhysicsLayerTest, LayersOutsideTheRangeAreRefusedOrReadAsDefault) {
  Physics2D::IgnoreLayerCollision(-1, 0);
  Physics2D::IgnoreLayerCollision(0, Physics2D::kLayerCount);
  // Both refused calls name layer 0, so an index clamped or wrapped into range would show up in
  // this row.
  for (int b = 0; b < Physics2D::kLayerCount; ++b) EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, b));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 99));
  // A collider on a layer that does not exist behaves as one on the default layer.
  Physics2D::IgnoreLayerCollision(0, 4);
  // Layer 40 reads as 0, so the ignored pair (0, 4) silences "area" while "plain" on layer 1 is
  // still met.
  OnLayer(Unit("unit", {0, 0}), 40);
  OnLayer(Area("area", {0.5f, 0}), 4);
  OnLayer(Area("plain", {-0.5f, 0}), 1);
  Steps(2);
  EXPECT_EQ(Take(), (Lines{"unit>plain:enter", "plain>unit:enter", "unit>plain:stay", "plain>unit:stay"}));
}

}  // namespace
}  // namespace physics_test
