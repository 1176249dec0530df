#include <cstdlib>
#include <memory>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsTriggerTest : public PhysicsTest {};

TEST_F(PhysicsTriggerTest, EnterOnceStayEveryStepExitOnceOnBothSides) {
  GameObject* unit = Unit("unit", {0, 0});
  unit->AddComponent<TriggerLog>();  // every component of the object hears it
  Area("mine", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>mine:enter", "unit>mine:enter", "mine>unit:enter"}));
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(Take(), (Lines{"unit>mine:stay", "unit>mine:stay", "mine>unit:stay"})) << "step " << i;
  }
  MoveTo(unit, {5, 0});  // moved by code: copied into the body before the step
  Step();
  EXPECT_EQ(Take(), (Lines{"unit>mine:exit", "unit>mine:exit", "mine>unit:exit"}));
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, FramesWithoutAStepReportNothing) {
  Unit("a", {0, 0});
  Unit("b", {0.5f, 0});
  Scene::StepFrame(0.01f);  // half a step
  EXPECT_TRUE(Take().empty());
  Scene::StepFrame(0.01f);
  EXPECT_EQ(Take(), (Lines{"a>b:enter", "b>a:enter"}));
  Time::SetTimeScale(0.f);
  Scene::StepFrame(0.1f);
  EXPECT_TRUE(Take().empty()) << "paused game time steps nothing";
}

TEST_F(PhysicsTriggerTest, SwitchedOffReportsExitAndOnAgainReportsEnter) {
  GameObject* miner = Unit("miner", {0, 0});
  Area("gold", {0, 0});
  auto* pick = miner->GetComponent<BoxCollider2D>();
  Step();
  Take();

  pick->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"miner>gold:exit", "gold>miner:exit"}));
  Step();
  EXPECT_TRUE(Take().empty());

  pick->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"miner>gold:enter", "gold>miner:enter"}));
}

TEST_F(PhysicsTriggerTest, OffAndOnWithinOneFrameStillExitsThenEnters) {
  GameObject* miner = Unit("miner", {0, 0});
  Area("gold", {0, 0});
  auto* pick = miner->GetComponent<BoxCollider2D>();
  Step();
  Take();
  for (int swing = 0; swing < 3; ++swing) {
    uint32_t before = pick->generation();
    pick->SetEnabled(false);
    pick->SetEnabled(true);
    EXPECT_EQ(pick->generation(), before + 1);
    Step();
    EXPECT_EQ(Take(), (Lines{"miner>gold:exit", "gold>miner:exit", "miner>gold:enter", "gold>miner:enter"}))
        << "swing " << swing;
  }
  Step();
  EXPECT_EQ(Take(), (Lines{"miner>gold:stay", "gold>miner:stay"}));
}

TEST_F(PhysicsTriggerTest, DeactivatingTheObjectReportsExitToBothSidesAndReactivatingEnters) {
  GameObject* zombie = Scene::CreateObject("zombie");
  GameObject* range = Scene::CreateObject("range", zombie);  // the attack range is a child
  range->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  range->AddComponent<CircleCollider2D>(1.f);
  range->AddComponent<TriggerLog>();
  Unit("soldier", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"range>soldier:enter", "soldier>range:enter"}));

  zombie->SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"range>soldier:exit", "soldier>range:exit"}));
  Step();
  EXPECT_TRUE(Take().empty());

  zombie->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"range>soldier:enter", "soldier>range:enter"}));
}

// Destroys things from inside its callbacks, as a soldier killed by an arrow does.
class DestroyOnEnter : public Component {
  RC_COMPONENT(DestroyOnEnter)
 public:
  bool destroySelf = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    Scene::Destroy(destroySelf ? &gameObject() : &other.gameObject());
  }
};

TEST_F(PhysicsTriggerTest, DestroyingInsideACallbackEndsThePairWithoutLeftovers) {
  GameObject* arrow = Unit("arrow", {0, 0});
  arrow->AddComponent<DestroyOnEnter>()->destroySelf = true;
  Unit("a", {0.4f, 0}, {0.5f, 0.5f});
  Unit("b", {-0.4f, 0}, {0.5f, 0.5f});
  Ref<GameObject> arrowRef(arrow);
  Step();
  // The arrow's first pair starts and its destruction is decided; its later pair never begins.
  // At the end of the frame it goes, and both sides of the pair it had hear the exit.
  EXPECT_EQ(Take(), (Lines{"arrow>a:enter", "a>arrow:enter", "arrow>a:exit", "a>arrow:exit"}));
  EXPECT_FALSE(arrowRef);
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(PhysicsWorld::Get().activeOverlapCount(), 0u);
}

TEST_F(PhysicsTriggerTest, DestroyingTheOtherSideInsideACallbackReportsItsExit) {
  GameObject* bomb = Unit("bomb", {0, 0});
  bomb->AddComponent<DestroyOnEnter>();  // destroys whatever it meets
  Unit("victim", {0.5f, 0});
  Step();
  // The enter, once begun, reaches the victim too; its exit follows when it goes at the frame's end.
  EXPECT_EQ(Take(), (Lines{"bomb>victim:enter", "victim>bomb:enter", "bomb>victim:exit", "victim>bomb:exit"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, DestroyedAfterBeingSwitchedOffStillTellsTheSurvivor) {
  GameObject* a = Unit("a", {0, 0});
  Unit("b", {0.5f, 0});
  Step();
  Take();
  a->GetComponent<BoxCollider2D>()->SetEnabled(false);  // exit pending until the next step...
  Scene::Destroy(a);                                     // ...which the collider will not see
  Scene::StepFrame(0.005f);                              // a frame without a step
  EXPECT_EQ(Take(), (Lines{"b>a:exit"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

// Turns another collider on from inside a callback (a unit that starts swinging on contact).
class EnableOnEnter : public Component {
  RC_COMPONENT(EnableOnEnter)
 public:
  Collider2D* target = nullptr;
  void OnTriggerEnter2D(Collider2D&) override {
    if (target) target->SetEnabled(true);
    GameObject* extra = Scene::CreateObject("extra");
    extra->transform.localPosition = transform().localPosition;
    extra->AddComponent<CircleCollider2D>(0.5f);
    extra->AddComponent<TriggerLog>();
    target = nullptr;
  }
};

TEST_F(PhysicsTriggerTest, CollidersMadeOrEnabledInACallbackJoinAtTheNextStep) {
  GameObject* hero = Unit("hero", {0, 0});
  GameObject* weapon = Scene::CreateObject("weapon", hero);
  auto* blade = weapon->AddComponent<BoxCollider2D>(Vector2{2.f, 0.2f});
  weapon->AddComponent<TriggerLog>();
  blade->SetEnabled(false);
  hero->AddComponent<EnableOnEnter>()->target = blade;
  Area("enemy", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"hero>enemy:enter", "enemy>hero:enter"}));
  Step();
  Lines got = Take();
  // The blade is part of the hero's body, so hero and blade never report each other; enemy and
  // extra both stand on static bodies, which never report each other either.
  EXPECT_EQ(got, (Lines{"hero>enemy:stay", "enemy>hero:stay", "hero>extra:enter", "extra>hero:enter",
                        "weapon>enemy:enter", "enemy>weapon:enter", "weapon>extra:enter", "extra>weapon:enter"}));
}

// One battle's worth of callbacks from a seed: units scattered in a lane, walking.
Lines RunSkirmish(uint64_t seed) {
  Random::InitState(seed);
  std::vector<Ref<GameObject>> units;
  for (int i = 0; i < 30; ++i) {
    GameObject* u = Scene::CreateObject("u" + std::to_string(i));
    u->transform.localPosition = {Random::Range(0.f, 10.f), Random::Range(0.f, 2.f), 0.f};
    u->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
    if (i % 3 == 0) u->AddComponent<CircleCollider2D>(0.6f);
    else if (i % 3 == 1) u->AddComponent<CapsuleCollider2D>(Vector2{0.5f, 1.5f});
    else u->AddComponent<BoxCollider2D>(Vector2{0.8f, 1.2f});
    u->AddComponent<TriggerLog>();
    units.push_back(Ref<GameObject>(u));
  }
  Lines all;
  for (int f = 0; f < 40; ++f) {
    for (size_t i = 0; i < units.size(); ++i) {
      if (!units[i]) continue;
      Vector3& p = units[i]->transform.localPosition;
      p.x += (i % 2 ? 0.05f : -0.05f);
    }
    if (f == 20) units[4]->GetComponent<Collider2D>()->SetEnabled(false);
    if (f == 25) units[4]->GetComponent<Collider2D>()->SetEnabled(true);
    if (f == 30) Scene::Destroy(units[7].Get());
    Scene::StepFrame(1.f / 60.f);
    for (auto& line : Journal()) all.push_back(std::to_string(f) + " " + line);
    Journal().clear();
  }
  return all;
}

TEST_F(PhysicsTriggerTest, DispatchOrderIsTheSameForTwoIdenticalRuns) {
  Lines first = RunSkirmish(42);
  ASSERT_GT(first.size(), 100u) << "the skirmish should produce plenty of overlaps";
  Scene::ResetForTests();  // the first run's units leave, saying their exits
  Journal().clear();
  // Shuffle the heap so the second run's objects land at other addresses.
  std::vector<std::unique_ptr<char[]>> ballast;
  for (int i = 0; i < 64; ++i) ballast.emplace_back(new char[size_t(64 + 48 * (i % 7))]);
  Lines second = RunSkirmish(42);
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsTriggerTest, OneStepReportsExitsFirstThenEntersAndStaysInCreationOrder) {
  // Created in this order; overlapping in a ring so every pair kind shows up in one step.
  GameObject* a = Unit("a", {0, 0});
  GameObject* b = Unit("b", {0.6f, 0});
  Unit("c", {1.2f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a>b:enter", "b>a:enter", "b>c:enter", "c>b:enter"}));
  MoveTo(a, {1.5f, 0});  // jumps over b onto c, and b follows far enough to keep touching it
  b->transform.localPosition.x = 0.7f;
  Step();
  EXPECT_EQ(Take(), (Lines{"a>b:stay", "b>a:stay", "a>c:enter", "c>a:enter", "b>c:stay", "c>b:stay"}));
  MoveTo(a, {10, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a>b:exit", "b>a:exit", "a>c:exit", "c>a:exit", "b>c:stay", "c>b:stay"}));
}

// Ends the battle from inside a callback by loading the next scene at once.
class LoadOnEnter : public Component {
  RC_COMPONENT(LoadOnEnter)
 public:
  void OnTriggerEnter2D(Collider2D&) override { Scene::LoadSceneImmediately("PhysicsAfterBattle"); }
};

TEST_F(PhysicsTriggerTest, ASceneLoadedInsideACallbackStopsTheDispatchSafely) {
  Scene::RegisterScene(8, "PhysicsAfterBattle", [] {
    Unit("menuA", {0, 0});
    Unit("menuB", {0.5f, 0});
  });
  GameObject* statue = Unit("statue", {0, 0});
  statue->AddComponent<LoadOnEnter>();
  Unit("attacker", {0.5f, 0});
  Unit("second", {-0.5f, 0});
  Step();
  // The first enter starts the load; the old scene's pairs end as its objects go, and nothing
  // of it is called after that.
  EXPECT_EQ(Take(), (Lines{"statue>attacker:enter", "statue>attacker:exit", "attacker>statue:exit"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"menuA>menuB:enter", "menuB>menuA:enter"}));
}

TEST_F(PhysicsTriggerTest, ObjectsKeptAcrossAScenesStillReportInTheNextOne) {
  GameObject* hero = Unit("hero", {0, 0});
  Scene::DontDestroyOnLoad(hero);
  Unit("old", {0, 0});
  Scene::RegisterScene(7, "PhysicsNext", [] { Area("gate", {0.3f, 0}); });
  Step();
  EXPECT_EQ(Take(), (Lines{"hero>old:enter", "old>hero:enter"}));
  Scene::LoadSceneImmediately("PhysicsNext");
  EXPECT_EQ(Take(), (Lines{"hero>old:exit", "old>hero:exit"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"hero>gate:enter", "gate>hero:enter"}));
  Scene::ResetForTests();
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0u);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
  EXPECT_EQ(PhysicsWorld::Get().activeOverlapCount(), 0u);
}

}  // namespace
}  // namespace physics_test
