/*
 * Checks how rigid bodies move and keep their settings: gravity, pushes, forces, frozen axes, body
 * types, cloning, switching off and refused values. The tests advance the physics in fixed steps
 * of 0.02 s, so 50 steps are one second and expected positions can be worked out by hand. Motion
 * is read back from the transforms, and contacts from the log lines that Take hands over. Tests
 * that loop over a table of cases reset the scene for each case, so no body carries over.
 */
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsBodyTest : public PhysicsTest {
 protected:
  // Makes a moving body with damping switched off, so its speed changes only through gravity or
  // code and distance is simply speed times time. With a parent, the position given is local to it
  // while the velocity is in world space.
  static GameObject* Projectile(Vector2 at, Vector2 velocity, GameObject* parent = nullptr) {
    GameObject* go = Scene::CreateObject("arrow", parent);
    go->transform.localPosition = {at.x, at.y, 0.f};
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetLinearDamping(0.f);
    rb->SetVelocity(velocity);
    go->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.1f});
    return go;
  }
  static Vector2 Pos(GameObject* go) { return go->transform.position(); }
};

struct FallCase {
  const char* name;
  float gravityScale;
  Vector2 gravity;
  float expectedY;  // after one second (50 steps of semi-implicit Euler: g h^2 n(n+1)/2)
};

TEST_F(PhysicsBodyTest, ProjectilesFallWithGravityTimesTheirScale) {
  // 0.0004 is the step squared, 0.02 * 0.02, and 1275 is 50 * 51 / 2. The arrow thus falls about
  // 5.003 units, not the 4.905 of the continuous formula; the tolerance of 0.001 tells the two
  // apart.
  const FallCase cases[] = {
      {"arrow", 1.f, {0.f, -9.81f}, -9.81f * 0.0004f * 1275.f},
      {"unit", 0.f, {0.f, -9.81f}, 0.f},
      {"heavy on a light world", 2.f, {0.f, -1.f}, -2.f * 0.0004f * 1275.f},
      {"no gravity", 1.f, {0.f, 0.f}, 0.f},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    Physics2D::SetGravity(c.gravity);
    GameObject* arrow = Projectile({0, 0}, {3, 0});
    arrow->GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    Steps(50);
    // Sideways speed is untouched by gravity: 3 units/s for one second.
    EXPECT_NEAR(Pos(arrow).x, 3.f, 1e-3f);
    EXPECT_NEAR(Pos(arrow).y, c.expectedY, 1e-3f);
    EXPECT_NEAR(arrow->GetComponent<Rigidbody2D>()->velocity().y, c.gravity.y * c.gravityScale, 1e-3f);
  }
}

TEST_F(PhysicsBodyTest, AProjectileUnderAParentFliesInWorldSpace) {
  GameObject* lane = Scene::CreateObject("lane");
  lane->transform.localPosition = {10, 2, 0};
  GameObject* arrow = Projectile({0, 0}, {5, 0}, lane);
  arrow->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  Steps(10);
  // Starts at the lane's x of 10 and covers 5 * 10 * 0.02 = 1 unit in the world, which the local
  // position shows as 1.
  EXPECT_NEAR(Pos(arrow).x, 11.f, 1e-4f);
  EXPECT_NEAR(arrow->transform.localPosition.x, 1.f, 1e-4f);
  // Moved by code in flight: the body jumps there and keeps its speed.
  arrow->transform.SetPosition({20, 2, 0});
  Steps(10);
  // Another 1 unit from the new place, so the jump neither stopped the body nor counted as speed.
  EXPECT_NEAR(Pos(arrow).x, 21.f, 1e-4f);
  EXPECT_NEAR(Pos(arrow).y, 2.f, 1e-4f);
}

// One push with its mass and damping. The distance covered tends to impulse / mass / damping:
// twice the mass halves it, and a damping of 5 lets a 1 kg body slide 5 / 1 / 5 = 1 unit.
struct PushCase {
  const char* name;
  float mass;
  float damping;
};

TEST_F(PhysicsBodyTest, AnExplosionPushSlidesAUnitAShortWayAndStops) {
  // The defaults are what units use; the others show mass and damping are real settings.
  const PushCase cases[] = {
      {"defaults", Rigidbody2D::kDefaultMass, Rigidbody2D::kDefaultLinearDamping},
      {"twice as heavy", 2.f, Rigidbody2D::kDefaultLinearDamping},
      {"less damping", 1.f, 5.f},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    GameObject* unit = Unit("unit", {0, 0});
    auto* rb = unit->GetComponent<Rigidbody2D>();
    rb->SetMass(c.mass);
    rb->SetLinearDamping(c.damping);
    rb->AddForce({5, 0}, ForceMode::Impulse);
    // Read before any step has run.
    EXPECT_NEAR(rb->velocity().x, 5.f / c.mass, 1e-4f) << "an impulse changes the velocity at once";
    Steps(50);
    float after1s = Pos(unit).x;
    EXPECT_NEAR(after1s, 5.f / c.mass / c.damping, 0.01f);
    EXPECT_LT(std::fabs(rb->velocity().x), 0.05f);
    Steps(50);
    EXPECT_NEAR(Pos(unit).x, after1s, 0.01f) << "it has stopped";
    EXPECT_EQ(Pos(unit).y, 0.f);
  }
  // The range the game relies on for the default settings, apart from the exact formula above: a
  // visible slide, but no more than one unit.
  Scene::ResetForTests();
  GameObject* unit = Unit("unit", {0, 0});
  unit->GetComponent<Rigidbody2D>()->AddForce({5, 0}, ForceMode::Impulse);
  Steps(100);
  EXPECT_GE(Pos(unit).x, 0.3f);
  EXPECT_LE(Pos(unit).x, 1.f);
}

TEST_F(PhysicsBodyTest, AForceActsForOneStepOnly) {
  GameObject* unit = Unit("unit", {0, 0});
  auto* rb = unit->GetComponent<Rigidbody2D>();
  rb->SetLinearDamping(0.f);
  rb->AddForce({50, 0});  // newtons over the next step: 50 * 0.02 / 1 kg = 1 unit/s
  EXPECT_EQ(rb->velocity().x, 0.f) << "a force waits for the step";
  Step();
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
  // With no damping the speed holds at 1; a force left in place would add 1 in each of these five
  // steps and reach 6.
  Steps(5);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f) << "and is not applied again";
}

// The constraint and whether the body should leave its start along each axis.
struct FreezeCase {
  const char* name;
  RigidbodyConstraints2D constraints;
  bool movesX, movesY;
};

TEST_F(PhysicsBodyTest, FrozenAxesStayPutUnderPushesAndGravity) {
  const FreezeCase cases[] = {
      {"free", RigidbodyConstraints2D::None, true, true},
      {"freeze x", RigidbodyConstraints2D::FreezePositionX, false, true},
      {"freeze y", RigidbodyConstraints2D::FreezePositionY, true, false},
      {"freeze all", RigidbodyConstraints2D::FreezeAll, false, false},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    GameObject* unit = Unit("unit", {1, 1});
    auto* rb = unit->GetComponent<Rigidbody2D>();
    // Gravity is turned on so that the y axis is pulled as well as pushed, while x gets both an
    // impulse and a force.
    rb->SetGravityScale(1.f);
    rb->SetConstraints(c.constraints);
    rb->AddForce({5, 5}, ForceMode::Impulse);
    rb->AddForce({100, 0});
    Steps(20);
    // Compared exactly with the start: a frozen axis may not drift even by rounding, and its
    // velocity must read 0 too.
    EXPECT_EQ(Pos(unit).x != 1.f, c.movesX);
    EXPECT_EQ(Pos(unit).y != 1.f, c.movesY);
    if (!c.movesX) { EXPECT_EQ(rb->velocity().x, 0.f); }
    if (!c.movesY) { EXPECT_EQ(rb->velocity().y, 0.f); }
  }
}

TEST_F(PhysicsBodyTest, KinematicBodiesMoveByVelocityAndStaticOnesNever) {
  GameObject* cart = Unit("cart", {0, 0});
  auto* kinematic = cart->GetComponent<Rigidbody2D>();
  kinematic->SetBodyType(RigidbodyType2D::Kinematic);
  kinematic->SetGravityScale(1.f);
  kinematic->SetVelocity({2, 0});
  kinematic->AddForce({0, 100}, ForceMode::Impulse);  // ignored: only dynamic bodies respond
  GameObject* statue = Unit("statue", {5, 0});
  auto* fixed = statue->GetComponent<Rigidbody2D>();
  fixed->SetBodyType(RigidbodyType2D::Static);
  fixed->SetGravityScale(1.f);
  // Given the same speed as the cart, so only the body type explains why it stays at 5.
  fixed->SetVelocity({2, 0});
  Steps(50);
  EXPECT_NEAR(Pos(cart).x, 2.f, 1e-3f);
  EXPECT_EQ(Pos(cart).y, 0.f);
  EXPECT_EQ(Pos(statue), Vector2(5, 0));
}

TEST_F(PhysicsBodyTest, ClonesOfATemplateGetBodiesOfTheirOwnWithItsSettings) {
  // The velocity is set on the template as well, to show that clones start with it and not only
  // with the mass and gravity scale.
  GameObject* tpl = Scene::CreateTemplate("Swordwrath");
  auto* rb = tpl->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  rb->SetMass(2.f);
  rb->SetVelocity({1, 0});
  tpl->AddComponent<CapsuleCollider2D>(Vector2{0.6f, 1.6f});
  tpl->AddComponent<TriggerLog>();
  EXPECT_FALSE(rb->isSimulated()) << "templates stay out of the world";

  GameObject* a = Scene::Instantiate(tpl, {0, 0, 0});
  a->name = "a";
  // 0.3 away from a, less than the capsule's width of 0.6, so the two overlap from the first step.
  // The third clone, at 40, touches nothing.
  GameObject* b = Scene::Instantiate(tpl, {0.3f, 0, 0});
  b->name = "b";
  Scene::Instantiate(tpl, {40, 0, 0})->name = "far";
  auto* rbA = a->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(rbA->isSimulated());
  EXPECT_EQ(rbA->mass(), 2.f);
  EXPECT_EQ(rbA->velocity(), Vector2(1, 0));
  rbA->AddForce({2, 0}, ForceMode::Impulse);  // 1 unit/s more for a 2 kg body
  EXPECT_NEAR(rbA->velocity().x, 2.f, 1e-5f);
  // b keeps the template's speed, so pushing a did not reach a body shared between them.
  EXPECT_EQ(b->GetComponent<Rigidbody2D>()->velocity(), Vector2(1, 0));
  // A clone's collider gets a later number of its own instead of a copy of the template's.
  EXPECT_GT(a->GetComponent<Collider2D>()->creationSequence(), tpl->GetComponent<Collider2D>()->creationSequence());

  Step();
  EXPECT_EQ(Take(), (Lines{"a>b:enter", "b>a:enter"}));
  // The three clones; the template has a rigid body too but is not counted.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 3u);
}

TEST_F(PhysicsBodyTest, CollidersOutliveTheirRigidbodyAsStaticOnesWithoutAnExit) {
  GameObject* unit = Unit("unit", {0, 0});
  auto* rb = unit->GetComponent<Rigidbody2D>();
  auto* box = unit->GetComponent<Collider2D>();
  Unit("other", {0.5f, 0});
  Step();
  // Throws away the enter lines of the first step, so that what is taken later shows only what
  // follows.
  Take();
  EXPECT_EQ(box->attachedRigidbody(), rb);

  rb->SetVelocity({1, 0});
  rb->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(Pos(unit), Vector2(0, 0)) << "no body, no motion";
  Lines got = Take();
  // Five steps with one line from each side per step. Neither an exit nor a new enter may appear,
  // as the colliders never stopped overlapping.
  EXPECT_EQ(got.size(), 10u);
  for (const std::string& line : got) EXPECT_NE(line.find(":stay"), std::string::npos) << line;

  rb->SetEnabled(true);
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_GT(Pos(unit).x, 0.f) << "it picks up the velocity it had";
  // Attaching the body again must not restart the contact either: still only stay lines.
  got = Take();
  for (const std::string& line : got) EXPECT_NE(line.find(":stay"), std::string::npos) << line;
}

TEST_F(PhysicsBodyTest, BadSettingsAreRefusedAndTheBodyKeepsWorking) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  GameObject* unit = Unit("unit", {0, 0});
  auto* rb = unit->GetComponent<Rigidbody2D>();
  // The setters take each of these without effect, so the getters below return the values from
  // before. Size and offset are plain fields that accept anything, and bad numbers there are dealt
  // with when they are read.
  rb->SetMass(-1.f);
  rb->SetMass(nan);
  rb->SetLinearDamping(-2.f);
  rb->SetLinearDamping(inf);
  rb->SetGravityScale(nan);
  rb->SetVelocity({nan, 0});
  rb->AddForce({inf, 0}, ForceMode::Impulse);
  rb->AddForce({0, nan});
  Physics2D::SetGravity({nan, 0});
  EXPECT_EQ(rb->mass(), Rigidbody2D::kDefaultMass);
  EXPECT_EQ(rb->linearDamping(), Rigidbody2D::kDefaultLinearDamping);
  EXPECT_EQ(rb->gravityScale(), 0.f);
  EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity);
  auto* box = unit->GetComponent<BoxCollider2D>();
  box->size = {nan, -3.f};  // reads as the smallest box across, 3 units tall
  box->offset = {inf, 0};   // reads as centred
  // At height 1.2, within the 1.5 that a centred box 3 units tall reaches upwards. The enter lines
  // therefore show that the height of -3 was read as 3.
  Area("above", {0, 1.2f}, {0.2f, 0.2f});
  unit->transform.localPosition.x = nan;  // the body stays where it was
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>above:enter", "above>unit:enter"}));
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
  // The transform itself still holds the bad number, so it gets a usable one before its position
  // is measured.
  unit->transform.localPosition.x = 0.f;
  rb->AddForce({5, 0}, ForceMode::Impulse);
  Steps(50);
  // The usual slide of impulse / mass / damping, so the body responds normally after all the
  // refused values.
  EXPECT_NEAR(Pos(unit).x, 0.625f, 0.01f);
}

}  // namespace
}  // namespace physics_test
