/*
 * Checks the camera's mapping between world units and screen pixels, and which camera counts as
 * the main one. Scene and screen size are process-wide state, so the fixture puts both back after
 * a test. Camera calls without a size follow the one last given to SetScreen, while the fallback
 * test passes its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Camera.h"

using namespace rc;

namespace {

class RenderCamera : public ::testing::Test {
 protected:
  void SetUp() override { Scene::ResetForTests(); }
  void TearDown() override {
    Scene::ResetForTests();
    // The first test leaves a 1000 x 1000 screen behind, which would otherwise leak into later
    // tests in this process.
    InputQueue::SetScreen(1280, 720, 96);
  }
};

TEST_F(RenderCamera, WorldToScreenAtTwoWindowSizes) {
  GameObject* go = Scene::CreateObject("Main Camera");
  go->transform.localPosition = {3, 1, -10};
  Camera* cam = go->AddComponent<Camera>();
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1280, 720}, Case{1920, 1080}, Case{1000, 1000}}) {
    InputQueue::SetScreen(c.w, c.h, 0);
    // The view is 10 units high, twice the orthographic size of 5, and its width follows the
    // window's shape. At 1280 x 720 that makes ppu 72 and halfW about 8.89.
    const float W = float(c.w), H = float(c.h), ppu = H / 10.f, halfW = 5.f * W / H;
    EXPECT_EQ(cam->WorldToScreen({3, 1}), (Vector2{W / 2, H / 2})) << c.w;
    Vector2 top = cam->WorldToScreen({3, 6});  // orthographicSize above the centre: the top edge
    EXPECT_NEAR(top.y, 0.f, 1e-3f) << c.w;
    Vector2 rightLow = cam->WorldToScreen({3 + halfW, -4});
    EXPECT_NEAR(rightLow.x, W, 1e-2f) << c.w;
    EXPECT_NEAR(rightLow.y, H, 1e-2f) << c.w;
    Vector2 p = cam->WorldToScreen({4, 2});
    EXPECT_NEAR(p.x - W / 2, ppu, 1e-3f) << "one unit right is ppu pixels right";
    EXPECT_NEAR(H / 2 - p.y, ppu, 1e-3f) << "one unit up is ppu pixels up";
    Vector2 back = cam->ScreenToWorld({123, 456});
    Vector2 again = cam->WorldToScreen(back);
    EXPECT_NEAR(again.x, 123, 1e-3f);
    EXPECT_NEAR(again.y, 456, 1e-3f);
    Rect view = cam->ViewportWorldRect();
    EXPECT_NEAR(view.x, 3 - halfW, 1e-4f);
    // World y points up, so the rectangle's y is its bottom edge: camera height 1 minus 5 gives
    // -4.
    EXPECT_NEAR(view.y, -4, 1e-4f);
    EXPECT_NEAR(view.w, 2 * halfW, 1e-4f);
    EXPECT_NEAR(view.h, 10, 1e-4f);
  }
}

TEST_F(RenderCamera, BadSizeFallsBackToTheDefaultView) {
  Camera* cam = Scene::CreateObject("cam")->AddComponent<Camera>();
  // A zero size would make the view zero units high and the pixel scale a division by zero. The
  // expected height of 10 is that of the default size.
  cam->orthographicSize = 0.f;
  EXPECT_NEAR(cam->ViewportWorldRect({1280, 720}).h, 10.f, 1e-4f);
  EXPECT_TRUE(std::isfinite(cam->ScreenToWorld({10, 10}, {1280, 720}).x));
}

TEST_F(RenderCamera, MainIsTheFirstActiveEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Scene::CreateObject("first")->AddComponent<Camera>();
  Camera* second = Scene::CreateObject("second")->AddComponent<Camera>();
  // This camera is never disabled, so only its being on a template can keep it from being found
  // once the other two are out.
  GameObject* tpl = Scene::CreateTemplate("camera template");
  tpl->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "templates never count";
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  Scene::Destroy(&first->gameObject());
  // The lookup is checked after a frame step, when the destroyed object has been removed.
  Scene::StepFrame(1.f / 60.f);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
