// A rig shown in the interface: drawn in window pixels inside its element, upright, scaled to
// the element, faded with its panel, clipped when asked, and left out of the world's pass.
#include <gtest/gtest.h>

#include "SkeletonTestRig.h"
#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSkeleton.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

// Puts one rig at a known spot so that the expected pixels can be worked out by hand. At 1920 x
// 1080 a canvas unit is one pixel, and only y has to be flipped.
class UiSkeletonTest : public UiFixture {
 protected:
  UiSkeleton* Figure(GameObject* parent) {
    RectTransform* rt = UiBuilder::CreateElement("Figure", parent);
    rt->Place({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});  // canvas x 760..1160, y 340..740
    SkeletonAnimation* rig = rt->gameObject().AddComponent<SkeletonAnimation>();
    rig->SetSkeletonData(testrig::Data());
    UiSkeleton* figure = rt->gameObject().AddComponent<UiSkeleton>();
    figure->pivot = {0.5f, 0.25f};
    figure->unitsHigh = 2.f;  // 200 canvas units, 200 pixels, per rig unit
    return figure;
  }
  // The result points into the list, so the list has to outlive it. It is null when no command has
  // that kind, hence the asserts before each dereference.
  static const DrawCommand* First(const DrawList& list, DrawKind kind) {
    for (const DrawCommand& c : list.commands())
      if (c.kind == kind) return &c;
    return nullptr;
  }
};

TEST_F(UiSkeletonTest, DrawsTheRigUprightInWindowPixelsAtItsPivot) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Figure(&canvas->gameObject());
  Frame();
  DrawList overlay;
  Canvas::DrawAll(overlay, {1920.f, 1080.f});
  const DrawCommand* body = First(overlay, DrawKind::Circle);
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(overlay.PointsOf(*body)[0].x, 960.f);
  // The element starts at canvas y 340 and is 400 tall, so the pivot is at 340 + 0.25 * 400 = 440.
  // Window y counts from the top, which gives 640.
  EXPECT_FLOAT_EQ(overlay.PointsOf(*body)[0].y, 1080.f - 440.f) << "the pivot is a quarter up the element";
  // At 200 pixels per rig unit this is a body of radius 0.5, and the arm below ends one unit right
  // of the pivot, at 960 + 200.
  EXPECT_FLOAT_EQ(body->radius, 100.f);
  const DrawCommand* arm = First(overlay, DrawKind::Line);
  ASSERT_NE(arm, nullptr);
  EXPECT_FLOAT_EQ(overlay.PointsOf(*arm)[1].x, 1160.f) << "the arm points to the right";
  EXPECT_FLOAT_EQ(arm->width, 20.f);

  SceneDrawer world;
  DrawList worldList;
  world.Fill(worldList);
  EXPECT_TRUE(worldList.commands().empty()) << "the world pass leaves the interface's figure alone";
}

TEST_F(UiSkeletonTest, FadesWithItsPanelAndClipsWhenAsked) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  canvas->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  UiSkeleton* figure = Figure(&canvas->gameObject());
  figure->clip = true;
  // High enough for the body to overhang the element: the pivot is at canvas y 340 + 0.9 * 400 =
  // 700, and a radius of 100 reaches 800, past the top edge at 740.
  figure->pivot = {0.5f, 0.9f};
  Frame();
  DrawList overlay;
  Canvas::DrawAll(overlay, {1920.f, 1080.f});
  const DrawCommand* clip = First(overlay, DrawKind::PushClip);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->rect.x, 760.f);
  EXPECT_FLOAT_EQ(clip->rect.w, 400.f);
  ASSERT_NE(First(overlay, DrawKind::PopClip), nullptr);
  const DrawCommand* body = First(overlay, DrawKind::Circle);
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-4f);
}

}  // namespace
