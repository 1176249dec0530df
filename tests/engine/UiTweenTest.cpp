/*
 * Runs tweens on interface elements frame by frame and checks the values they write halfway, at
 * the end, and once their target is destroyed or killed. Time moves only through Frame, a sixtieth
 * of a second per step, so a one-second tween needs 60 frames. Running tweens are state shared
 * between tests, so the fixture clears them before and after each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/UiTweens.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

class UiTweenTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Tweens::KillAll();
    canvas = UiBuilder::CreateCanvas("ui");
  }
  void TearDown() override {
    // Goes before the base class clears the scene, so that no tween is left running on an element
    // that is gone.
    Tweens::KillAll();
    UiFixture::TearDown();
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiTweenTest, EachPropertyReachesItsEndAndPassesThroughTheMiddle) {
  Image* img = UiBuilder::CreateImage("bar", &canvas->gameObject(), Color(1, 1, 1, 1));
  RectTransform* rt = img->GetComponent<RectTransform>();
  rt->anchoredPosition = {0, 0};
  img->fillAmount = 0.f;
  Text* label = UiBuilder::CreateText("gold", &canvas->gameObject(), "", 32.f, Color::White());
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();

  UiTweens::AnchorPos(*rt, {300, -120}, 1.f);
  UiTweens::FillAmount(*img, 1.f, 1.f);
  UiTweens::ColorTo(*label, Color(1, 0, 0, 1), 1.f);
  UiTweens::Fade(*group, 0.f, 1.f);
  Frame(30);  // half a second
  EXPECT_NEAR(rt->anchoredPosition.x, 150.f, 0.5f);
  EXPECT_NEAR(rt->anchoredPosition.y, -60.f, 0.5f);
  EXPECT_NEAR(img->fillAmount, 0.5f, 0.01f);
  EXPECT_NEAR(label->color.g, 0.5f, 0.01f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
  // Makes 61 frames in all, one more than the second needs, so that rounding in the summed steps
  // cannot leave a tween just short. The exact comparisons below rely on it, as does Frame(13) for
  // the 12 frames of 0.2 seconds.
  Frame(31);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{300, -120}));
  EXPECT_EQ(img->fillAmount, 1.f);
  EXPECT_EQ(label->color, Color(1, 0, 0, 1));
  EXPECT_EQ(group->alpha, 0.f);

  UiTweens::Fade(*img, 0.25f, 0.2f);
  UiTweens::AnchorPosY(*rt, 0.f, 0.2f);
  Frame(13);
  EXPECT_FLOAT_EQ(img->alpha(), 0.25f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{300, 0})) << "the other axis stays";
}

TEST_F(UiTweenTest, CountUpShowsEveryWholeNumberOnceAndEndsExactly) {
  Text* label = UiBuilder::CreateText("gold", &canvas->gameObject(), "");
  std::set<std::string> shown;
  int changes = 0;
  std::string last;
  UiTweens::CountUp(*label, 0, 12, 1.f, [](int n) { return "+" + std::to_string(n); });
  for (int i = 0; i < 70; ++i) {
    Frame();
    // The label and `last` both start empty, so the first "+0" counts as a change. The set shows
    // that no number is missing, and 13 changes for 13 numbers show that none came back.
    if (label->text != last) {
      ++changes;
      last = label->text;
      shown.insert(last);
    }
  }
  EXPECT_EQ(label->text, "+12");
  EXPECT_EQ(shown.size(), 13u) << "0 to 12, none skipped at 60 frames a second";
  EXPECT_EQ(changes, 13);
}

TEST_F(UiTweenTest, TweensOfAGoneElementStopQuietlyAndKillEndsThem) {
  Image* img = UiBuilder::CreateImage("toast", &canvas->gameObject(), Color::White());
  UiTweens::Fade(*img, 0.f, 1.f);
  Frame(10);
  Scene::Destroy(&img->gameObject());
  Frame(60);  // would write into a destroyed image if it did not stop
  EXPECT_EQ(Tweens::ActiveCount(), 0u);

  Image* bar = UiBuilder::CreateImage("bar", &canvas->gameObject(), Color::White());
  bar->fillAmount = 0.f;
  UiTweens::FillAmount(*bar, 1.f, 1.f).SetRealtime();
  Time::SetTimeScale(0.f);
  Frame(30);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f) << "a real-time tween runs while paused";
  // The tween was started on the Image, yet killing its object ends it. The fill stays where it
  // stood and does not jump to 1.
  EXPECT_EQ(Tweens::Kill(&bar->gameObject()), 1) << "killing the object ends its components' tweens";
  Frame(30);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f);
  Time::SetTimeScale(1.f);
}

}  // namespace
