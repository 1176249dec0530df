// The frame skips the hooks a component class does not override; these cases make sure no
// hook that is overridden is ever skipped, however the class was declared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace rc;

namespace {

std::vector<std::string> calls;

// Overrides only LateUpdate.
class LateOnly : public Component {
  RC_COMPONENT(LateOnly)
 public:
  void LateUpdate() override { calls.push_back("LateOnly.LateUpdate"); }
};

// Adds Update in a subclass that forgot RC_COMPONENT: it must still be called.
class ForgotTheMacro : public LateOnly {
 public:
  void Update() override { calls.push_back("ForgotTheMacro.Update"); }
};

// Inherits its Update from a base that overrides it, and declares the macro itself.
class Base : public Component {
  RC_COMPONENT(Base)
 public:
  void Update() override { calls.push_back(std::string(Tag()) + ".Update"); }
  virtual const char* Tag() const { return "Base"; }
};
class Derived : public Base {
  RC_COMPONENT(Derived)
 public:
  const char* Tag() const override { return "Derived"; }
  void OnTriggerEnter2D(Collider2D&) override { calls.push_back("Derived.Enter"); }
};

class ComponentHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::ResetForTests(); calls.clear(); }
  void TearDown() override { Scene::ResetForTests(); }
};

TEST_F(ComponentHooksTest, OverriddenHooksRunHoweverTheClassWasDeclared) {
  Scene::CreateObject("a")->AddComponent<LateOnly>();
  Scene::CreateObject("b")->AddComponent<ForgotTheMacro>();
  Scene::CreateObject("c")->AddComponent<Derived>();
  Scene::StepFrame(1.f / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"ForgotTheMacro.Update", "Derived.Update", "LateOnly.LateUpdate",
                                             "LateOnly.LateUpdate"}));
  EXPECT_EQ(Scene::CreateObject("d")->AddComponent<LateOnly>()->hooks(), kHookLateUpdate);
  EXPECT_EQ(Scene::CreateObject("e")->AddComponent<ForgotTheMacro>()->hooks(), kAllHooks);
}

TEST_F(ComponentHooksTest, ClonesKeepTheirHooksAndTriggerHooksAreDelivered) {
  GameObject* tpl = Scene::CreateTemplate("unit");
  tpl->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  tpl->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
  tpl->AddComponent<Derived>();
  Scene::Instantiate(tpl, {0, 0, 0});
  Scene::Instantiate(tpl, {0.5f, 0, 0});
  Scene::StepFrame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Derived.Update", "Derived.Update", "Derived.Enter", "Derived.Enter"}));
}

}  // namespace
