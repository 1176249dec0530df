// Bodies at rest sit out the physics step; these cases check that everything that can change an
// overlap still reaches them: a move by code, a collider switched on, a static outline that
// appears or moves, a push, gravity. Each case starts from objects that have been still for a
// few steps.
#include <algorithm>
#include <functional>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsRestTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics2D::SetGravity({0.f, 0.f});
  }
};

TEST_F(PhysicsRestTest, StillBodiesKeepTheirOverlapsAndNoticeEveryChange) {
  struct Case {
    const char* what;
    std::function<void(GameObject* a, GameObject* b)> change;
    Lines expected;  // over the two steps after the change
  } cases[] = {
      {"nothing changes: the overlap stays", [](GameObject*, GameObject*) {},
       {"a>b:stay", "b>a:stay", "a>b:stay", "b>a:stay"}},
      {"moved apart by code", [](GameObject* a, GameObject*) { MoveTo(a, {6, 0}); },
       {"a>b:exit", "b>a:exit"}},
      {"a collider switched off and on between steps",
       [](GameObject* a, GameObject*) {
         a->GetComponent<BoxCollider2D>()->SetEnabled(false);
         a->GetComponent<BoxCollider2D>()->SetEnabled(true);
       },
       {"a>b:exit", "b>a:exit", "a>b:enter", "b>a:enter", "a>b:stay", "b>a:stay"}},
      // A step tests overlaps where bodies stood when it began, so the push shows one step on.
      {"pushed away",
       [](GameObject* a, GameObject*) { a->GetComponent<Rigidbody2D>()->AddForce({-400.f, 0.f}, ForceMode::Impulse); },
       {"a>b:stay", "b>a:stay", "a>b:exit", "b>a:exit"}},
  };
  for (const Case& c : cases) {
    Scene::ResetForTests();
    Physics2D::SetGravity({0.f, 0.f});
    GameObject* a = Unit("a", {0, 0});
    GameObject* b = Unit("b", {0.5f, 0});
    Steps(4);
    Take();
    c.change(a, b);
    Steps(2);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

TEST_F(PhysicsRestTest, StillBodiesMeetWhatAppearsOrMovesNextToThem) {
  GameObject* unit = Unit("unit", {0, 0});
  GameObject* weapon = Scene::CreateObject("weapon", unit);
  weapon->transform.localPosition = {1.5f, 0.f, 0.f};
  weapon->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
  weapon->AddComponent<TriggerLog>();
  weapon->SetActive(false);
  GameObject* enemy = Unit("enemy", {2.2f, 0});
  GameObject* area = Area("area", {9, 0});
  Steps(4);
  EXPECT_TRUE(Take().empty());

  weapon->SetActive(true);  // a collider appearing on a body at rest
  Step();
  EXPECT_EQ(Take(), (Lines{"weapon>enemy:enter", "enemy>weapon:enter"}));
  weapon->SetActive(false);
  Step();
  Take();

  MoveTo(area, {2.2f, 0.f});  // a static outline moved onto two bodies at rest
  Step();
  EXPECT_EQ(Take(), (Lines{"enemy>area:enter", "area>enemy:enter"}));
  GameObject* mine = Area("mine", {0, 0});  // and one that appears under a body at rest
  (void)mine;
  Step();
  Lines got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "unit>mine:enter"), got.end());
  (void)enemy;
}

TEST_F(PhysicsRestTest, GravityTurnedOnMovesBodiesThatWereAtRest) {
  GameObject* ball = Unit("ball", {0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
  ball->GetComponent<Rigidbody2D>()->SetLinearDamping(0.f);
  Area("floor", {0, -3}, {4.f, 1.f});
  Steps(5);
  EXPECT_EQ(ball->transform.position().y, 0.f);
  Physics2D::SetGravity(Physics2D::kDefaultGravity);
  Steps(50);
  EXPECT_LT(ball->transform.position().y, -3.f);
  Lines got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "ball>floor:enter"), got.end());
}

}  // namespace
}  // namespace physics_test
