/*
 * Checks the order in which the scene calls component callbacks across creation, frames,
 * deactivation, cloning and destruction. Recorder components append their id and the callback's
 * name to one shared journal; a test drives the scene with fixed frames of 1/60 s and compares the
 * journal with the exact sequence expected. The fixture empties the journal before each test, and
 * tests clear it again between phases so that a comparison covers only what the last steps added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace rc;

namespace {

std::vector<std::string> journal;

class Recorder : public Component {
  RC_COMPONENT(Recorder)
 public:
  std::string id;
  explicit Recorder(std::string i = "") : id(std::move(i)) {}
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class Early : public Recorder {
  RC_COMPONENT(Early)
 public:
  using Recorder::Recorder;
  // Lower runs earlier: -10 puts this type ahead of a plain Recorder, even one created before it.
  int ExecutionOrder() const override { return -10; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is cleared last, so callbacks that the reset may trigger leave no lines in it.
  void SetUp() override { Scene::ResetForTests(); journal.clear(); }
  void TearDown() override { Scene::ResetForTests(); }
  static void Frame() { Scene::StepFrame(1.f / 60.f); }
};

TEST_F(LifecycleTest, FullOrderFromCreationToDestroy) {
  GameObject* go = Scene::CreateObject("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
  journal.clear();
  go->SetActive(false);
  Frame();
  go->SetActive(true);
  // Reactivation brings no second Awake, and the frame spent inactive adds no Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  journal.clear();
  Scene::Destroy(go);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlierTypesFirst) {
  // Created first on purpose: creation order alone would put "late" ahead. Each phase finishes for
  // both objects before the next phase begins.
  Scene::CreateObject("late")->AddComponent<Recorder>("late");
  Scene::CreateObject("early")->AddComponent<Early>("early");
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                               "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesWholeTreeAfterBuildAndIsActiveFromInactiveTemplate) {
  GameObject* tpl = Scene::CreateTemplate("unit");
  tpl->AddComponent<Recorder>("root");
  // A child created under a template belongs to it, so it stays asleep as well.
  GameObject* child = Scene::CreateObject("weapon", tpl);
  child->AddComponent<Recorder>("child");
  EXPECT_TRUE(journal.empty()) << "templates never wake";
  GameObject* copy = Scene::Instantiate(tpl, {3, 4, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform.position(), Vector3(3, 4, 0));
  // Parent before child, and each object gets OnEnable right after its own Awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_NE(copy->Find("weapon"), nullptr);
  EXPECT_NE(copy->Find("weapon"), child);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTimeAndRefsReadNull) {
  GameObject* go = Scene::CreateObject("a");
  Ref<GameObject> ref(go);
  Ref<Recorder> comp(go->AddComponent<Recorder>("a"));
  Scene::Destroy(go, 0.5f);
  Time::SetTimeScale(0.f);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(ref) << "paused game time must not run the delay down";
  Time::SetTimeScale(1.f);
  // The 0.5 s delay is 30 frames of 1/60 s. After 29 the object must still exist; running two more
  // rather than one leaves room for float rounding in the sum.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(ref);
  Frame();
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(comp.Get(), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeInCreationOrderSkipsInactive) {
  auto* a = Scene::CreateObject("a")->AddComponent<Recorder>("a");
  auto* b = Scene::CreateObject("b")->AddComponent<Recorder>("b");
  auto* c = Scene::CreateObject("c")->AddComponent<Recorder>("c");
  b->gameObject().SetActive(false);
  EXPECT_EQ(Scene::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, c}));
  // Passing true lists inactive components too, with b back in its place by creation.
  EXPECT_EQ(Scene::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
}

}  // namespace
