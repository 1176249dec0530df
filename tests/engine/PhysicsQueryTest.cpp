/*
 * Checks the direct overlap queries, and how colliders keep up with transforms, scale, size and
 * parent changes. Queries are compared by count and by object name in order, while effects on
 * stepping are read from the trigger journal. Transform edits reach the other colliders only
 * through a sync, which a step performs by itself, so most tests change something, call Step() and
 * then look. Distances are chosen so that each change clearly crosses or clears an outline.
 */
#include <functional>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Keeps the order of the result, so comparisons against it check the order of the query as well
  // as its contents.
  static Lines Names(const std::vector<Collider2D*>& found) {
    Lines out;
    for (Collider2D* c : found) out.push_back(c->name());
    return out;
  }
  /// A tiny circle at `p`: asks Box2D itself (through OverlapCollider) whether the fixture
  /// built for a shape covers that point.
  static bool FixtureCovers(Vector2 p) {
    GameObject* probe = Scene::CreateObject("probe");
    probe->transform.localPosition = {p.x, p.y, 0.f};
    // The radius is far smaller than the 0.05 or more that separates each test point from the
    // outline, so the probe's own size cannot change the answer.
    auto* dot = probe->AddComponent<CircleCollider2D>(0.002f);
    std::vector<Collider2D*> found;
    int n = Physics2D::OverlapCollider(*dot, found);
    Scene::Destroy(probe);
    return n > 0;
  }
};

// The point is an offset from the object's position along world axes. It does not turn with the
// object, so a rotated case moves the shape under a fixed point.
struct ShapeCase {
  const char* name;
  std::function<Collider2D*(GameObject*)> make;
  float rotationDegrees;
  Vector2 point;
  bool inside;
};

Collider2D* WideBox(GameObject* go) { return go->AddComponent<BoxCollider2D>(Vector2{2.f, 1.f}); }
// The caps have radius 0.5 and centres at y = 1 and -1. The point (0.45, 1.45) is about 0.64 from
// the upper centre, so it is outside although a 1 by 3 box would contain it.
Collider2D* TallCapsule(GameObject* go) { return go->AddComponent<CapsuleCollider2D>(Vector2{1.f, 3.f}); }
Collider2D* LongCapsule(GameObject* go) {
  return go->AddComponent<CapsuleCollider2D>(Vector2{3.f, 1.f}, CapsuleDirection2D::Horizontal);
}
Collider2D* OffsetCircle(GameObject* go) { return go->AddComponent<CircleCollider2D>(0.5f, Vector2{1.f, 0.f}); }

TEST_F(PhysicsQueryTest, PointTestsMatchTheOutlineOfEveryShape) {
  const ShapeCase cases[] = {
      {"box inside", WideBox, 0.f, {0.95f, 0.45f}, true},
      {"box outside", WideBox, 0.f, {0.95f, 0.55f}, false},
      {"box turned a quarter", WideBox, 90.f, {0.45f, 0.95f}, true},
      {"box turned, old corner", WideBox, 90.f, {0.95f, 0.45f}, false},
      {"capsule top", TallCapsule, 0.f, {0.f, 1.45f}, true},
      {"capsule box corner is round", TallCapsule, 0.f, {0.45f, 1.45f}, false},
      {"capsule side", TallCapsule, 0.f, {0.45f, 0.f}, true},
      {"capsule beyond side", TallCapsule, 0.f, {0.55f, 0.f}, false},
      {"horizontal capsule end", LongCapsule, 0.f, {1.45f, 0.f}, true},
      {"horizontal capsule corner", LongCapsule, 0.f, {1.45f, 0.45f}, false},
      {"horizontal capsule top", LongCapsule, 0.f, {0.f, 0.45f}, true},
      {"circle offset", OffsetCircle, 0.f, {1.45f, 0.f}, true},
      {"circle offset, origin", OffsetCircle, 0.f, {0.f, 0.f}, false},
      {"circle offset turns with the object", OffsetCircle, 90.f, {0.f, 1.45f}, true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    GameObject* go = Scene::CreateObject("shape");
    go->transform.localPosition = {3.f, -1.f, 0.f};
    go->transform.localRotation = c.rotationDegrees;
    Collider2D* col = c.make(go);
    // For the box turned by 90 degrees the half extents 1 by 0.5 become 0.5 by 1, so the offset
    // (0.45, 0.95) is inside and (0.95, 0.45) is not.
    Vector2 world = Vector2{3.f, -1.f} + c.point;
    EXPECT_EQ(Physics2D::OverlapPoint(*col, world), c.inside);
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapPointAll(world, found), c.inside ? 1 : 0);
    // Runs after the OverlapPointAll count, because the probe puts a collider of its own on the
    // same point.
    EXPECT_EQ(FixtureCovers(world), c.inside) << "the Box2D fixture disagrees with the outline";
  }
}

TEST_F(PhysicsQueryTest, OverlapColliderFindsEveryEnabledColliderTouchingIt) {
  GameObject* blast = Scene::CreateObject("blast");
  auto* area = blast->AddComponent<CircleCollider2D>(1.f);
  Unit("near", {0.5f, 0});
  Unit("edge", {1.4f, 0});  // its box reaches in to 0.9
  Unit("far", {2.f, 0});
  Unit("off", {0, 0})->GetComponent<Collider2D>()->SetEnabled(false);
  Area("statue", {0, -0.8f});  // static colliders count for queries
  GameObject* unit = Unit("first", {-0.4f, 0});
  std::vector<Collider2D*> found{area, area};  // stale contents are cleared
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 4);
  // Results come in creation order, not by distance. "far" starts at x = 1.5, beyond the radius of
  // 1, and the queried collider does not list itself.
  EXPECT_EQ(Names(found), (Lines{"near", "edge", "statue", "first"}));

  // A unit's own parts never count: its weapon is on the same body.
  GameObject* sword = Scene::CreateObject("sword", unit);
  sword->AddComponent<BoxCollider2D>(Vector2{1.f, 0.2f});
  // The unit's box spans x from -0.9 to 0.1, so it meets "near", which starts at 0, but not
  // "edge", which starts at 0.9. The sword overlaps it completely and is still left out.
  EXPECT_EQ(Physics2D::OverlapCollider(*unit->GetComponent<Collider2D>(), found), 3);
  EXPECT_EQ(Names(found), (Lines{"blast", "near", "statue"}));

  // A disabled collider matches nothing even at its own centre, and the query still empties the
  // vector left over from the previous call.
  area->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 0);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(Physics2D::OverlapPoint(*area, {0, 0}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTheQueriedColliderWhereItIsNowAndOthersAfterASync) {
  GameObject* blast = Scene::CreateObject("blast");
  auto* area = blast->AddComponent<CircleCollider2D>(0.5f);
  GameObject* unit = Unit("unit", {10, 0});
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 0);
  blast->transform.localPosition = {10, 0, 0};  // the explosion goes off where it was spawned
  // No sync or step has run since the move, so the hit shows that the queried collider is placed
  // from its current transform.
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 1);
  unit->transform.localPosition = {20, 0, 0};
  // The unit is not the queried collider, so its move has to be pushed to the physics side before
  // the query can be relied on to see it.
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 0);
  unit->transform.localPosition = {10, 0, 0};
  Step();  // a frame syncs by itself
  EXPECT_EQ(Physics2D::OverlapCollider(*area, found), 1);
}

TEST_F(PhysicsQueryTest, ColliderSizeFollowsTheLossyScaleAndSizeChanges) {
  GameObject* lane = Scene::CreateObject("lane");
  GameObject* unit = Scene::CreateObject("unit", lane);
  unit->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  auto* box = unit->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
  unit->AddComponent<TriggerLog>();
  Area("marker", {0.8f, 0}, {0.2f, 0.2f});  // spans x 0.7 to 0.9
  Step();
  EXPECT_TRUE(Take().empty()) << "half a unit wide at scale 1";

  // Only the parent is scaled. The child's half width grows from 0.5 to 1, past the marker's near
  // edge at 0.7.
  lane->transform.localScale = {2.f, 2.f, 1.f};  // drawn bigger closer to the camera
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>marker:enter", "marker>unit:enter"}));
  EXPECT_TRUE(Physics2D::OverlapPoint(*box, {0.95f, 0.95f}));

  lane->transform.localScale = {1.f, 1.f, 1.f};
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>marker:exit", "marker>unit:exit"}));

  // Writing the field is enough, as the next step picks it up. The marker begins at 0.7, so a
  // reach of 0.75 overlaps it.
  box->size = {1.5f, 1.f};  // reaches 0.75
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>marker:enter", "marker>unit:enter"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>marker:stay", "marker>unit:stay"})) << "a rebuilt fixture keeps its overlaps";
}

TEST_F(PhysicsQueryTest, AChildColliderFollowsItsPlaceOnTheBody) {
  GameObject* unit = Unit("unit", {0, 0}, {0.2f, 0.2f});
  GameObject* arm = Scene::CreateObject("arm", unit);
  arm->transform.localPosition = {0.5f, 0, 0};
  auto* fist = arm->AddComponent<CircleCollider2D>(0.1f);
  arm->AddComponent<TriggerLog>();
  // Spans x from 1.9 to 2.1. The fist first reaches only 0.6, and at 1.9 its radius of 0.1 takes
  // it to 2.0.
  Area("target", {2.f, 0}, {0.2f, 0.2f});
  Step();
  EXPECT_EQ(fist->attachedRigidbody(), unit->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(Take().empty());
  arm->transform.localPosition = {1.9f, 0, 0};  // the punch lands (the arm moves, not the body)
  Step();
  EXPECT_EQ(Take(), (Lines{"arm>target:enter", "target>arm:enter"}));
  unit->transform.localRotation = 180.f;  // turns the whole body: the fist is now at -1.9
  Step();
  EXPECT_EQ(Take(), (Lines{"arm>target:exit", "target>arm:exit"}));
  EXPECT_TRUE(Physics2D::OverlapPoint(*fist, {-1.9f, 0}));
}

TEST_F(PhysicsQueryTest, AColliderHandedToAnotherObjectJoinsThatBody) {
  GameObject* giver = Unit("giver", {0, 0}, {0.2f, 0.2f});
  GameObject* taker = Unit("taker", {10, 0}, {0.2f, 0.2f});
  GameObject* banner = Scene::CreateObject("banner", giver);
  auto* flag = banner->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
  Step();
  EXPECT_EQ(flag->attachedRigidbody(), giver->GetComponent<Rigidbody2D>());

  banner->SetParent(taker, false);  // keeps its local place: now at the taker's side
  Step();
  EXPECT_EQ(flag->attachedRigidbody(), taker->GetComponent<Rigidbody2D>());
  std::vector<Collider2D*> found;
  // The two hits are the taker's own box and the flag, whose local position of zero now places it
  // at the taker's centre.
  EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}, found), 2);
  // Without damping the speed stays at 1, and 50 steps of 0.02 seconds carry the body from x = 10
  // to 11.
  taker->GetComponent<Rigidbody2D>()->SetLinearDamping(0.f);
  taker->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Steps(50);
  EXPECT_EQ(Physics2D::OverlapPointAll({11, 0}, found), 2) << "it travels with its new body";

  banner->SetParent(nullptr, true);  // dropped where it stands: a static collider of its own
  Step();
  EXPECT_EQ(flag->attachedRigidbody(), nullptr);
  // The taker keeps moving. With the step above that makes 11 steps, or 0.22 units, so its box now
  // starts near 11.12 and only the flag still covers x = 11.
  Steps(10);
  EXPECT_TRUE(Physics2D::OverlapPoint(*flag, {11, 0}));
  EXPECT_EQ(Physics2D::OverlapPointAll({11, 0}, found), 1);
}

}  // namespace
}  // namespace physics_test
