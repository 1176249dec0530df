/*
 * Checks which drawables reach the draw list and in what order. Make builds objects carrying a
 * Mark, SceneDrawer::Fill calls Draw on those it accepts, and Mark::Draw appends its id to a
 * shared log that the tests compare with the expected sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/SceneDrawer.h"

using namespace rc;

namespace {

// Filled by Mark::Draw across all objects and never emptied by the drawer, so it must be cleared
// before each sequence that is to be compared.
std::vector<std::string> drawn;

class Mark : public Drawable {
  RC_COMPONENT(Mark)
 public:
  std::string id;
  void Draw(DrawList& list) override {
    drawn.push_back(id);
    list.Circle({0, 0}, 1.f, tint);
  }
};

Mark* Make(const std::string& id, int order, float key) {
  Mark* m = Scene::CreateObject(id)->AddComponent<Mark>();
  m->id = id;
  m->sortingOrder = order;
  m->sortKey = key;
  return m;
}

class RenderSceneDrawer : public ::testing::Test {
 protected:
  void SetUp() override { Scene::ResetForTests(); drawn.clear(); }
  void TearDown() override { Scene::ResetForTests(); }
};

TEST_F(RenderSceneDrawer, OrdersBySortingOrderThenHigherKeyFirstThenCreation) {
  Make("front", 5, 0.f);
  Make("far", 0, 2.f);
  Make("near-a", 0, -1.f);
  Make("near-b", 0, -1.f);
  Make("back", -3, 0.f);
  // NaN compares false with everything, so sorting on the raw key would leave no consistent order.
  Make("broken-key", 0, std::nanf(""));  // sorts as key 0, between far and near
  SceneDrawer drawer;
  DrawList list;
  drawer.Fill(list);
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "far", "broken-key", "near-a", "near-b", "front"}));
  EXPECT_EQ(list.commands().size(), 6u);
}

TEST_F(RenderSceneDrawer, SkipsInactiveDisabledTemplatesAndDestroyedAndDrawsClonesAfterOlderOnes) {
  Make("a", 0, 0.f);
  Make("hidden", 0, 0.f)->gameObject().SetActive(false);
  Make("off", 0, 0.f)->SetEnabled(false);
  Mark* dying = Make("dying", 0, 0.f);
  GameObject* tpl = Scene::CreateTemplate("unit");
  // The clone carries this id over, so "template" in the log stands for the clone. It appears
  // once, which shows that the template itself was skipped.
  tpl->AddComponent<Mark>()->id = "template";
  Make("b", 0, 0.f);
  Scene::Instantiate(tpl, {0, 0, 0});
  // The object still awaits removal during the first Fill, so that call checks that a pending
  // destruction already hides it.
  Scene::Destroy(&dying->gameObject());
  SceneDrawer drawer;
  DrawList list;
  drawer.Fill(list);
  EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "template"}));
  Scene::StepFrame(1.f / 60.f);  // the destroyed one is really gone now
  drawn.clear();
  drawer.Fill(list);
  EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "template"}));
}

}  // namespace
