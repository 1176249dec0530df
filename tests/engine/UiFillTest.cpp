/*
 * Sets fill options on images, draws the canvases into a DrawList and measures the recorded
 * commands instead of pixels. Inspect folds those commands into a Drawn: side fills show up as a
 * clip pushed around a whole shape, radial fills as a polygon whose area and centroid are compared
 * with the expected pie. Tests that loop over cases reset the scene first, since DrawAll is not
 * told which canvas to draw and would record earlier images too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

// Shoelace formula. The modulo joins the last point to the first, and the absolute value gives the
// same area for either winding. An empty span yields 0.
float PolygonArea(std::span<const Vector2> pts) {
  float a = 0.f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vector2& p = pts[i];
    const Vector2& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

// Averages the corner points, which is not the true centre of area but is enough to tell which
// quadrant a pie lies in. Needs at least one point, as it divides by their number.
Vector2 PolygonCentroid(std::span<const Vector2> pts) {
  Vector2 sum;
  for (Vector2 p : pts) sum += p;
  return sum / float(pts.size());
}

// What a filled image leaves in the list: the clip it pushes and the shapes inside it.
struct Drawn {
  bool clipped = false;
  Rect clip{};
  int shapes = 0;
  float polygonArea = 0.f;
  Vector2 polygonCentroid{};
};

// Polygon areas add up, while the clip and the centroid are those of the last matching command, so
// they are meaningful for a drawing with one image. Whatever is neither a clip push nor a pop
// counts as a shape.
Drawn Inspect(const DrawList& list) {
  Drawn d;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawKind::PushClip) {
      d.clipped = true;
      d.clip = c.rect;
    } else if (c.kind == DrawKind::Polygon) {
      ++d.shapes;
      d.polygonArea += PolygonArea(list.PointsOf(c));
      d.polygonCentroid = PolygonCentroid(list.PointsOf(c));
    } else if (c.kind != DrawKind::PopClip) {
      ++d.shapes;
    }
  }
  return d;
}

class UiFillTest : public UiFixture {
 protected:
  // A 200 x 200 image centred on the canvas: window rect (860, 440, 200, 200) at 1920 x 1080.
  Image* MakeImage(ImageShape shape) {
    Canvas* canvas = UiBuilder::CreateCanvas("ui");
    Image* img = UiBuilder::CreateImage("fill", &canvas->gameObject(), Color::White(), shape);
    img->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    return img;
  }
  Drawn DrawOnce() {
    DrawList list;
    Canvas::DrawAll(list, {1920, 1080});
    return Inspect(list);
  }
};

struct SideCase {
  FillMethod method;
  FillOrigin origin;
  float amount;
  Rect visible;  // window pixels
};

TEST_F(UiFillTest, HorizontalAndVerticalFillsShowTheirFractionFromTheirOrigin) {
  // A quarter of 200 pixels is 50, so a fill from the right starts at 860 + 150 = 1010. Three
  // tenths are 60, so a fill from the bottom starts at 440 + 140 = 580.
  const SideCase cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {860, 440, 50, 200}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {1010, 440, 50, 200}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {860, 580, 200, 60}},  // window y grows down
      {FillMethod::Vertical, FillOrigin::Top, 0.3f, {860, 440, 200, 60}},
      {FillMethod::Horizontal, FillOrigin::Top, 0.5f, {860, 440, 100, 200}},  // no such side: from the left
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(int(c.method) * 10 + int(c.origin));
    Scene::ResetForTests();
    Image* img = MakeImage(ImageShape::Rectangle);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    Drawn d = DrawOnce();
    ASSERT_TRUE(d.clipped);
    EXPECT_NEAR(d.clip.x, c.visible.x, 0.01f);
    EXPECT_NEAR(d.clip.y, c.visible.y, 0.01f);
    EXPECT_NEAR(d.clip.w, c.visible.w, 0.01f);
    EXPECT_NEAR(d.clip.h, c.visible.h, 0.01f);
    // The shape is still drawn once and whole; the clip does the cutting.
    EXPECT_EQ(d.shapes, 1);
  }
}

struct RadialCase {
  ImageShape shape;
  FillOrigin origin;
  bool clockwise;
  float amount;
  float fraction;   // of the full shape's area
  int quadrant;     // where the pie's centroid lies: 0 none, 1 top-right, 2 top-left (window)
};

TEST_F(UiFillTest, RadialFillCoversItsFractionOfTheShapeInTheRightDirection) {
  const float square = 200.f * 200.f, disc = mathf::Pi * 100.f * 100.f;
  // The rectangle rows use multiples of 1/8 of a turn, because only there does the share of the
  // angle equal the share of a square's area: 45 degrees cut off a triangle of 100 * 100 / 2 =
  // 5000, one eighth of 40000.
  const RadialCase cases[] = {
      {ImageShape::Rectangle, FillOrigin::Top, true, 0.25f, 0.25f, 1},
      {ImageShape::Rectangle, FillOrigin::Top, false, 0.25f, 0.25f, 2},
      {ImageShape::Rectangle, FillOrigin::Top, true, 0.125f, 0.125f, 1},  // exactly to the corner
      {ImageShape::Rectangle, FillOrigin::Bottom, true, 0.5f, 0.5f, 0},
      {ImageShape::Rectangle, FillOrigin::Left, true, 0.75f, 0.75f, 0},
      {ImageShape::Circle, FillOrigin::Top, true, 0.25f, 0.25f, 1},
      {ImageShape::Circle, FillOrigin::Right, false, 0.6f, 0.6f, 0},
      {ImageShape::RoundedRect, FillOrigin::Top, true, 0.5f, 0.5f, 0},
  };
  for (const RadialCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.shape)) + " origin " + std::to_string(int(c.origin)) + " amount " +
                 std::to_string(c.amount));
    Scene::ResetForTests();
    Image* img = MakeImage(c.shape);
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    img->cornerRadius = 30.f;
    Drawn d = DrawOnce();
    ASSERT_EQ(d.shapes, 1);
    // Each rounded corner loses a square of side r less a quarter disc, which for four corners
    // makes (4 - Pi) * r * r.
    float full = c.shape == ImageShape::Circle ? disc
               : c.shape == ImageShape::RoundedRect ? square - (4.f - mathf::Pi) * 30.f * 30.f
                                                    : square;
    // The tolerance leaves room for arcs made of straight edges.
    EXPECT_NEAR(d.polygonArea / full, c.fraction, 0.005f);
    // The image's centre is (960, 540) and window y grows down. Both directions cover the same
    // area, so only the centroid tells clockwise from counter-clockwise.
    if (c.quadrant == 1) {
      EXPECT_TRUE(d.polygonCentroid.x > 960 && d.polygonCentroid.y < 540);
    }
    if (c.quadrant == 2) {
      EXPECT_TRUE(d.polygonCentroid.x < 960 && d.polygonCentroid.y < 540);
    }
  }
}

TEST_F(UiFillTest, EmptyFullAndOutOfRangeAmounts) {
  struct Case {
    FillMethod method;
    float amount;
    int shapes;
    bool clipped;
  };
  // Amounts of 0 or less draw nothing at all, and 1 or more draws the plain shape without a clip.
  const Case cases[] = {
      {FillMethod::Horizontal, 0.f, 0, false},  {FillMethod::Radial360, 0.f, 0, false},
      {FillMethod::Horizontal, -0.3f, 0, false}, {FillMethod::Horizontal, 1.f, 1, false},
      {FillMethod::Radial360, 1.f, 1, false},   {FillMethod::Vertical, 7.f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Scene::ResetForTests();
    Image* img = MakeImage(ImageShape::Rectangle);
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    Drawn d = DrawOnce();
    EXPECT_EQ(d.shapes, c.shapes);
    EXPECT_EQ(d.clipped, c.clipped);
  }
}

TEST_F(UiFillTest, AFillInsideAScrollViewIsClippedByBoth) {
  Canvas* canvas = UiBuilder::CreateCanvas("ui");
  ScrollRect* view = UiBuilder::CreateScrollView("view", &canvas->gameObject());  // (660, 340)..(1260, 740)
  Image* bar = UiBuilder::CreateImage("bar", &view->content->gameObject(), Color::White());
  bar->GetComponent<RectTransform>()->Place({0, 1}, {-100, 0}, {400, 50}, {0, 1});  // sticks out on the left
  bar->fillAmount = 0.5f;  // canvas x 560..760, of which 660..760 is inside the view
  DrawList list;
  Canvas::DrawAll(list, {1920, 1080});
  std::vector<Rect> clips;
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawKind::PushClip) clips.push_back(c.rect);
  // The first clip is the view's, the second the bar's, which is recorded already cut down to the
  // part inside the view.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_NEAR(clips[1].x, 660, 0.01f);
  EXPECT_NEAR(clips[1].w, 100, 0.01f);
  EXPECT_NEAR(clips[1].y, 340, 0.01f);  // window y of the view's top
  EXPECT_NEAR(clips[1].h, 50, 0.01f);
}

}  // namespace
