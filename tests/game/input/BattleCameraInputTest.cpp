// Panning the battle view: the field bound for the screen's aspect, drags and their glide, the
// stop on touch, the one-time first-drag report, drags through the real pointer routing, and
// the swipe camera's tween.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../engine/UiTestSupport.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "game/core/MainController.h"
#include "game/core/PlayerPrefController.h"
#include "game/input/BattleCamera.h"
#include "game/input/CameraMovement.h"
#include "game/input/InputController.h"
#include "game/input/SwipeControl.h"
#include "game/services/AnalyticsLog.h"

using namespace rc;

namespace {

PointerEventData Step(float dx) {
  PointerEventData e;
  e.delta = {dx, 0.f};
  e.dragging = true;
  return e;
}

class BattleCameraInputTest : public rc::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    PlayerPrefController::SetStore(CreateMemoryStore());
    AnalyticsLog::ResetForTests();
    target = Scene::CreateObject("CameraTarget");
    target->transform.SetPosition({16.f, -1.f, 0.f});
    input = Scene::CreateObject("InputController")->AddComponent<InputController>();
    input->cameraTarget = target;
    input->ratio = 0.02f;
    Frame();
  }
  float X() const { return target->transform.position().x; }
  int FirstDragReports() const {
    return AnalyticsLog::Count("analytics", "TUT_LV_0_FIRST_DRAG");
  }
  GameObject* target = nullptr;
  InputController* input = nullptr;
};

TEST_F(BattleCameraInputTest, TheTargetStaysInTheFieldForTheScreensAspectWhenMovingOutward) {
  struct Case {
    int w, h;
    float x, lastStep, expected;
  };
  // 16:9 shows 8 whole units each side of the centre: the target keeps within 16 +- 18.6667.
  // 4:3 shows 6: 16 +- 20.6667. A step back into the field is never stopped.
  const float l169 = 16.f - (26.6667f - 8.f), r169 = 16.f + (26.6667f - 8.f);
  const float l43 = 16.f - (26.6667f - 6.f);
  const Case cases[] = {
      {1920, 1080, 10.f, 1.f, 10.f},   {1920, 1080, -10.f, 1.f, l169}, {1920, 1080, -10.f, 0.f, l169},
      {1920, 1080, -10.f, -1.f, -10.f}, {1920, 1080, 40.f, -1.f, r169}, {1920, 1080, 40.f, 0.f, r169},
      {1920, 1080, 40.f, 1.f, 40.f},   {1280, 720, -10.f, 1.f, l169},  {1024, 768, -10.f, 1.f, l43},
      {1024, 768, -4.f, 1.f, -4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " x " << c.x << " step " << c.lastStep);
    SetWindow(c.w, c.h);
    input->m_detaX = c.lastStep;
    input->ValidatePos(c.x);
    EXPECT_NEAR(X(), c.expected, 1e-4f);
    EXPECT_FLOAT_EQ(target->transform.position().y, -1.f);
  }
}

TEST_F(BattleCameraInputTest, DraggingOutwardStopsAtTheEdgeOfTheField) {
  for (int i = 0; i < 40; ++i) input->Drag(Step(60.f));  // finger right: the view goes left
  EXPECT_NEAR(X(), InputController::LeftBound(), 1e-4f);
  input->Drag(Step(-60.f));  // and straight back in
  EXPECT_NEAR(X(), InputController::LeftBound() + 1.2f, 1e-4f);
}

TEST_F(BattleCameraInputTest, TheViewGlidesOnAfterTheDragAndSlowsToAStop) {
  input->Drag(Step(-5.f));  // finger left: the view moves right
  const float released = X();
  input->EndDrag(Step(0.f));
  // 96 dpi: the last step was 5 px * 0.02 = 0.1 units; each frame the glide slows by 0.002.
  float expected = 0.f;
  for (float v = 0.1f - 0.002f; v > 0.f; v -= 0.002f) expected += v;
  float lastStep = 1e9f;
  bool slowing = true;
  for (int i = 0; i < 80 && input->IsGliding(); ++i) {
    const float before = X();
    Frame();
    const float step = X() - before;
    // The very last step may go back a hair: the speed is cut by whole steps.
    slowing &= step >= -0.0021f && (step <= 0.f || step <= lastStep + 1e-6f);
    if (step > 0.f) lastStep = step;
  }
  EXPECT_FALSE(input->IsGliding());
  EXPECT_TRUE(slowing);
  EXPECT_NEAR(X() - released, expected, 0.02f);
  const float stopped = X();
  Frame(10);
  EXPECT_FLOAT_EQ(X(), stopped);
}

TEST_F(BattleCameraInputTest, TouchingTheFieldStopsTheGlideAtOnce) {
  input->Drag(Step(-20.f));
  input->EndDrag(Step(0.f));
  Frame(5);
  ASSERT_TRUE(input->IsGliding());
  input->Touch(Step(0.f));
  const float held = X();
  Frame(20);
  EXPECT_FALSE(input->IsGliding());
  EXPECT_FLOAT_EQ(X(), held);
}

TEST_F(BattleCameraInputTest, TheFirstDragEverIsReportedOnceAndEndsTheSwipeHint) {
  int hintStops = 0;
  Subscription s = MainController::stopSwipeTutorialEvent.Subscribe([&] { ++hintStops; });
  input->Drag(Step(3.f));
  input->Drag(Step(3.f));
  input->EndDrag(Step(0.f));
  input->Drag(Step(-3.f));
  EXPECT_EQ(FirstDragReports(), 1);
  EXPECT_EQ(hintStops, 1);
  EXPECT_EQ(PlayerPrefController::GetFirstDrag(), 1);

  // A profile that has dragged before, in a later battle: nothing is sent.
  AnalyticsLog::ResetForTests();
  input->Drag(Step(3.f));
  EXPECT_EQ(FirstDragReports(), 0);
  EXPECT_EQ(hintStops, 1);
}

TEST_F(BattleCameraInputTest, ADragOnTheFieldPansButOneStartingOnAButtonDoesNot) {
  PointerTargetSystem::Instance().UseMainCamera();
  GameObject* cam = Scene::CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  cam->AddComponent<BattleCamera>()->target = target;
  GameObject* surface = Scene::CreateObject("FieldSurface");
  auto* pt = surface->AddComponent<PointerTarget>();
  pt->shape = PointerTarget::Shape::Box;
  pt->size = {400.f, 200.f};
  input->Listen(*pt);
  Canvas* canvas = UiBuilder::CreateCanvas("HUD");
  Button* button = UiBuilder::CreateButton("Buy", &canvas->gameObject(), "BUY");
  button->GetComponent<RectTransform>()->Place({0.f, 0.f}, {100.f, 100.f}, {200.f, 200.f}, {0.f, 0.f});
  Frame();

  const float start = X();
  Drag({1400.f, 600.f}, {1100.f, 600.f}, 10, /*release=*/false);  // finger left by 300 px
  // The part before the move became a drag is not panned.
  const float panned = X() - start;
  EXPECT_GT(panned, (300.f - 2.f * Input::dragThreshold()) * 0.02f);
  EXPECT_LE(panned, 300.f * 0.02f + 1e-4f);
  EXPECT_FLOAT_EQ(cam->transform.position().x, X());
  Up({1100.f, 600.f});
  Frame();
  EXPECT_TRUE(input->IsGliding());

  Frame(120);  // let the glide end
  const float settled = X();
  Drag({200.f, 200.f}, {600.f, 200.f}, 10);  // starts on the button
  Frame(30);
  EXPECT_FLOAT_EQ(X(), settled);
}

TEST_F(BattleCameraInputTest, TheSwipeCameraTweensBySwipeLengthInsideItsRange) {
  struct Case {
    const char* name;
    float deltaX, speed;
    bool left;
    float start, expected, seconds;
  } cases[] = {
      {"a fast swipe left moves right in half a second", -100.f, 2.f, true, 10.f, 12.f, 0.5f},
      {"a slow swipe right takes a second", 100.f, 0.5f, false, 10.f, 8.f, 1.f},
      {"a still finger takes a second", 100.f, 0.f, false, 10.f, 8.f, 1.f},
      {"never past the end of the range", -1000.f, 20.f, true, 30.f, 32.f, 0.5f},
      {"never before its start", 1000.f, 3.f, false, 1.f, 0.f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* cam = Scene::CreateObject("SwipeCamera");
    cam->transform.SetPosition({c.start, 0.f, 0.f});
    auto* swipe = cam->AddComponent<SwipeControl>();
    auto* move = cam->AddComponent<CameraMovement>();
    move->swipeControl = swipe;
    move->easeMode = Ease::Linear;
    Frame();
    move->canControl = false;  // drive the tween alone
    swipe->deltaX = c.deltaX;
    move->MoveByTween(c.left, c.speed);
    const int frames = int(std::lround(c.seconds * 60.f));
    Frame(frames - 3);
    EXPECT_GT(std::fabs(cam->transform.position().x - c.expected), 1e-3f);
    Frame(4);
    EXPECT_NEAR(cam->transform.position().x, c.expected, 1e-3f);
    Scene::Destroy(cam);
    Frame();
  }
}

}  // namespace
