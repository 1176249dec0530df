#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

class UiScrollTest : public UiFixture {
 protected:
  // A 600 x 400 view centred on the canvas (canvas y 340..740) over a 600 x 1200 list pinned
  // to its top: the list can travel 800 units up.
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = UiBuilder::CreateCanvas("ui");
    view = UiBuilder::CreateScrollView("list", &canvas->gameObject());
    view->content->sizeDelta = {600, 1200};
  }
  float y() const { return view->content->anchoredPosition.y; }
  ScrollRect* view = nullptr;
};

TEST_F(UiScrollTest, DraggingMovesTheContentWithThePointer) {
  Drag({960, 400}, {960, 700}, 6, false);
  EXPECT_NEAR(y(), 300.f - (300.f / 6.f), 0.5f) << "follows from where the drag began (past the threshold)";
  EXPECT_EQ(view->content->anchoredPosition.x, 0.f) << "a vertical view never moves sideways";
  EXPECT_TRUE(view->isDragging());
  Up({960, 700});
  Frame();
  EXPECT_FALSE(view->isDragging());
}

TEST_F(UiScrollTest, ElasticEndsStretchWhileDraggedAndSpringBack) {
  Drag({960, 700}, {960, 400}, 6, false);  // pull the top of the list down by 250 past the end
  float pulled = y();
  EXPECT_LT(pulled, -20.f) << "it gives";
  EXPECT_GT(pulled, -250.f) << "but less than the pointer moved";
  EXPECT_NE(view->OutOfBounds().y, 0.f);
  Up({960, 400});
  Frame(60);
  EXPECT_NEAR(y(), 0.f, 0.01f) << "back at the top";
  EXPECT_EQ(view->velocity(), Vector2{});
  int moves = 0;
  Subscription sub = view->onValueChanged.Subscribe([&](Vector2) { ++moves; });
  Frame(10);
  EXPECT_EQ(moves, 0) << "settled for good, not creeping every frame";

  // The same at the other end, flicked hard: it glides, overshoots, and settles at the end.
  view->content->anchoredPosition = {0, 780};
  Drag({960, 400}, {960, 700}, 3);
  Frame(120);
  EXPECT_NEAR(y(), 800.f, 0.01f);
}

TEST_F(UiScrollTest, ClampedEndsNeverGive) {
  view->movementType = ScrollRect::MovementType::Clamped;
  Drag({960, 700}, {960, 400}, 6, false);
  EXPECT_EQ(y(), 0.f);
  Up({960, 400});
  Frame();
  Drag({960, 350}, {960, 740}, 2);  // a flick upward: glides to the far end and stops there
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_LE(y(), 800.f);
  }
  EXPECT_EQ(y(), 800.f);
}

TEST_F(UiScrollTest, TheWheelScrollsWithinTheEnds) {
  Move({960, 540});
  Frame();
  Wheel(-3.f);  // toward the player: further down the list
  Frame();
  EXPECT_FLOAT_EQ(y(), 3 * view->scrollSensitivity);
  Wheel(+10.f);
  Frame();
  EXPECT_EQ(y(), 0.f) << "the wheel stops at the top";
  Wheel(-100.f);
  Frame();
  EXPECT_EQ(y(), 800.f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.f);
  view->SetVerticalNormalizedPosition(1.f);
  EXPECT_EQ(y(), 0.f);

  Move({100, 100});  // off the view: the wheel is not the list's
  Frame();
  Wheel(-3.f);
  Frame();
  EXPECT_EQ(y(), 0.f);
}

TEST_F(UiScrollTest, ContentShorterThanTheViewRestsAtItsTop) {
  view->content->sizeDelta = {600, 150};
  Drag({960, 400}, {960, 700});
  Frame(60);
  EXPECT_NEAR(y(), 0.f, 0.01f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.f);
}

TEST_F(UiScrollTest, KeepsWorkingWhileTheGameIsPaused) {
  Time::SetTimeScale(0.f);
  Drag({960, 700}, {960, 400});
  Frame(60);
  Time::SetTimeScale(1.f);
  EXPECT_NEAR(y(), 0.f, 0.01f) << "sprang back on real time";
}

class UiSliderTest : public UiFixture {
 protected:
  // 420 wide, centred: the track runs from canvas x 750 to 1170.
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = UiBuilder::CreateCanvas("ui");
    slider = UiBuilder::CreateSlider("volume", &canvas->gameObject(), 0.f, 10.f, 0.f);
    sub = slider->onValueChanged.Subscribe([this](float v) { seen.push_back(v); });
  }
  static Vector2 At(float t, float y = 540.f) { return {750.f + 420.f * t, y}; }
  Slider* slider = nullptr;
  std::vector<float> seen;
  Subscription sub;
};

TEST_F(UiSliderTest, PressingTheTrackJumpsAndDraggingFollows) {
  Down(At(0.25f));
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  Move(At(0.75f));
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  Move(At(1.5f, 900.f));  // far past the end, and off the slider entirely
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  Up(At(1.5f, 900.f));
  Frame();
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.f}));
  // The fill and the handle follow the value.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1.f);
}

TEST_F(UiSliderTest, GrabbingTheHandleKeepsTheGrabPointUnderThePointer) {
  slider->SetValue(5.f);  // handle centred at x = 960
  seen.clear();
  Down({970, 540});  // 10 units right of the handle's centre
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 5.f) << "no jump when the handle itself is grabbed";
  Move({970 + 42, 540});
  Frame();
  EXPECT_NEAR(slider->value(), 6.f, 1e-4f);
  Up({970 + 42, 540});
  Frame();
}

TEST_F(UiSliderTest, RangeDirectionWholeNumbersAndDisabled) {
  struct Case {
    Slider::Direction direction;
    bool whole;
    Vector2 press;
    float value;
  };
  const Case cases[] = {
      {Slider::Direction::LeftToRight, true, At(0.33f), 3.f},
      {Slider::Direction::RightToLeft, false, At(0.75f), 2.5f},
      // 56 tall, centred: a quarter of the height above the middle is 3/4 of the way up.
      {Slider::Direction::BottomToTop, false, {960, 540 + 28 * 0.5f}, 7.5f},
      {Slider::Direction::TopToBottom, false, {960, 540 + 28 * 0.5f}, 2.5f},
  };
  for (const Case& c : cases) {  // each press is away from where the handle was left
    SCOPED_TRACE(int(c.direction));
    slider->direction = c.direction;
    slider->wholeNumbers = c.whole;
    Tap(c.press);
    EXPECT_NEAR(slider->value(), c.value, 1e-4f);
  }
  slider->wholeNumbers = false;
  slider->direction = Slider::Direction::LeftToRight;
  slider->interactable = false;
  float before = slider->value();
  Drag(At(0.f), At(1.f));
  EXPECT_EQ(slider->value(), before);

  slider->minValue = 5.f;
  slider->SetValue(-100.f);
  EXPECT_EQ(slider->value(), 5.f) << "values are clamped to the range";
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 5.f) << "a broken value falls back to the minimum";
}

}  // namespace
