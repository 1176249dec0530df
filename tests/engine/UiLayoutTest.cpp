/*
 * Checks where UI elements land, both on the canvas and in the window. GetWorldRect answers in
 * canvas units with y up, while DrawAll records window pixels with y down; CanvasScaler converts
 * between the two. The window test therefore sets the window size before it reads the canvas size
 * or draws anything.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // canvas units on a 1920 x 1080 canvas
};

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, AnchorsPivotsAndStretchPlaceElementsOnTheCanvas) {
  // Where both anchors coincide, sizeDelta is the size itself; where they differ, it is added to
  // the distance between them. The inset row gives 1920 - 40 = 1880 wide and 1080 - 60 = 1020
  // high, centred on (950, 530), hence the corner (10, 20).
  const PlaceCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1000, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1810, 10, 100, 50}},
      {"pivot away from the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {960, 540, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 1880, 1020}},
      {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 80}, {50, 1000, 1820, 80}},
      {"game-style anchored y = 900", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 900}, {300, 100}, {810, 850, 300, 100}},
  };
  Canvas* canvas = UiBuilder::CreateCanvas("ui");
  for (const PlaceCase& c : cases) {
    RectTransform* rt = UiBuilder::CreateElement(c.name, &canvas->gameObject());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->GetWorldRect(), c.expected, c.name);
  }
}

TEST_F(UiLayoutTest, StretchHelperAndOffsetsAgree) {
  Canvas* canvas = UiBuilder::CreateCanvas("ui");
  RectTransform* rt = UiBuilder::CreateElement("panel", &canvas->gameObject());
  // The arguments are insets in the order left, bottom, right, top: 1920 - 10 - 30 = 1880 and 1080
  // - 20 - 40 = 1020. offsetMax is negative because it is measured from the top-right anchor
  // inwards.
  rt->Stretch(10, 20, 30, 40);
  ExpectRect(rt->GetWorldRect(), {10, 20, 1880, 1020}, "Stretch");
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsRectAndScale) {
  Canvas* canvas = UiBuilder::CreateCanvas("ui");
  RectTransform* panel = UiBuilder::CreateElement("panel", &canvas->gameObject());
  panel->sizeDelta = {400, 300};  // (760, 390) .. (1160, 690)
  RectTransform* corner = UiBuilder::CreateElement("corner", &panel->gameObject());
  // The child hangs with its own top-right corner on the parent's at (1160, 690), so its left edge
  // is at 1160 - 50 = 1110.
  corner->Place({1, 1}, {0, 0}, {50, 50});
  ExpectRect(corner->GetWorldRect(), {1110, 640, 50, 50}, "child in the parent's top-right");

  // Scaling the parent about its centre scales the child's rect and its offset from the pivot.
  panel->localScale = {2, 2};
  // The centre (960, 540) stays put while the size doubles. The parent's top-right moves to (1360,
  // 840), and the child, now 100 wide, starts at 1260.
  ExpectRect(panel->GetWorldRect(), {560, 240, 800, 600}, "scaled parent");
  ExpectRect(corner->GetWorldRect(), {1260, 740, 100, 100}, "child of a scaled parent");

  // An object without a RectTransform in between passes its parent's rect through.
  GameObject* group = Scene::CreateObject("group", &corner->gameObject());
  RectTransform* inner = UiBuilder::CreateElement("inner", group);
  inner->Stretch();
  ExpectRect(inner->GetWorldRect(), corner->GetWorldRect(), "through a plain object");
}

struct WindowCase {
  int w, h;
  float scale;
  Vector2 canvasSize;
};

TEST_F(UiLayoutTest, CanvasScalesToTheWindowAndKeepsEdgesOnTheWindowEdges) {
  // The scale is the smaller of width / 1920 and height / 1080, and the canvas is the window
  // divided by it. For 1024 x 768 that is 1024 / 1920, which gives a height of 768 * 1920 / 1024 =
  // 1440.
  const WindowCase windows[] = {
      {1920, 1080, 1.f, {1920, 1080}},
      {1280, 720, 2.f / 3.f, {1920, 1080}},
      {1024, 768, 1024.f / 1920.f, {1920, 1440}},  // taller: the canvas grows upward
      {2560, 1080, 1.f, {2560, 1080}},             // wider: the canvas grows sideways
  };
  for (const WindowCase& wc : windows) {
    SCOPED_TRACE(std::to_string(wc.w) + "x" + std::to_string(wc.h));
    Scene::ResetForTests();
    SetWindow(wc.w, wc.h);
    EXPECT_NEAR(Canvas::scaleFactor(), wc.scale, 1e-5f);
    EXPECT_NEAR(Canvas::size().x, wc.canvasSize.x, 0.05f);
    EXPECT_NEAR(Canvas::size().y, wc.canvasSize.y, 0.05f);

    Canvas* canvas = UiBuilder::CreateCanvas("ui");
    Image* corner = UiBuilder::CreateImage("corner", &canvas->gameObject(), Color::White());
    corner->GetComponent<RectTransform>()->Place({0, 1}, {20, -30}, {100, 50});
    Image* centre = UiBuilder::CreateImage("centre", &canvas->gameObject(), Color::White());
    centre->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    Image* full = UiBuilder::CreateImage("full", &canvas->gameObject(), Color::White());
    full->GetComponent<RectTransform>()->Stretch();

    DrawList list;
    Canvas::DrawAll(list, {float(wc.w), float(wc.h)});
    // Commands follow the order of creation, so indices 0, 1 and 2 are the corner, the centred and
    // the stretched image. The assert stops the test before a missing one is indexed.
    ASSERT_EQ(list.commands().size(), 3u);
    float s = wc.scale;
    // Window pixels, y down: the corner element hugs the window's top-left at every size...
    ExpectRect(list.commands()[0].rect, {20 * s, 30 * s, 100 * s, 50 * s}, "top-left element");
    // ...the centred one stays centred...
    ExpectRect(list.commands()[1].rect, {wc.w * 0.5f - 100 * s, wc.h * 0.5f - 50 * s, 200 * s, 100 * s}, "centred element");
    // ...and a stretched one covers the whole window.
    ExpectRect(list.commands()[2].rect, {0, 0, float(wc.w), float(wc.h)}, "stretched element");
  }
}

TEST_F(UiLayoutTest, WindowAndCanvasPointsConvertBothWays) {
  const Vector2 windows[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {0, 0}};
  for (Vector2 w : windows) {
    // The third point is the window's far corner, so the round trip covers both ends of each axis,
    // including the flip of y.
    for (Vector2 px : {Vector2{0, 0}, Vector2{123, 456}, Vector2{w.x, w.y}}) {
      Vector2 back = CanvasScaler::CanvasToWindow(CanvasScaler::WindowToCanvas(px, w), w);
      EXPECT_NEAR(back.x, px.x, 1e-3f);
      EXPECT_NEAR(back.y, px.y, 1e-3f);
    }
  }
  // The canvas origin is the window's bottom-left.
  EXPECT_EQ(CanvasScaler::CanvasToWindow({0, 0}, {1280, 720}), (Vector2{0, 720}));
  // No window (headless) reads as the reference screen.
  EXPECT_EQ(CanvasScaler::CanvasSize({0, 0}), CanvasScaler::kReference);
}

TEST_F(UiLayoutTest, HierarchyOrderIsDrawOrderAndCanvasesStackBySortingOrder) {
  // The canvas with the higher order is created first, so plain creation order would not give the
  // expected result.
  Canvas* top = UiBuilder::CreateCanvas("top", 5);
  Canvas* bottom = UiBuilder::CreateCanvas("bottom", 0);
  UiBuilder::CreateImage("t", &top->gameObject(), Color(1, 0, 0));
  UiBuilder::CreateImage("b1", &bottom->gameObject(), Color(0, 1, 0));
  Image* b2 = UiBuilder::CreateImage("b2", &bottom->gameObject(), Color(0, 0, 1));
  // A child of b2 that is switched off: drawn by mistake, it would make a fourth command.
  UiBuilder::CreateImage("hidden", &b2->gameObject(), Color(1, 1, 0))->gameObject().SetActive(false);

  DrawList list;
  Canvas::DrawAll(list, {1920, 1080});
  ASSERT_EQ(list.commands().size(), 3u) << "inactive elements draw nothing";
  EXPECT_EQ(list.commands()[0].color, Color(0, 1, 0));
  EXPECT_EQ(list.commands()[1].color, Color(0, 0, 1));
  EXPECT_EQ(list.commands()[2].color, Color(1, 0, 0)) << "the higher sorting order draws last";
}

}  // namespace
