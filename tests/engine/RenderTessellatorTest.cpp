#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/PolygonTriangulator.h"
#include "engine/render/Tessellator.h"

using namespace rc;

namespace {

constexpr float kPi = 3.14159265f;

float TriArea(Vector2 a, Vector2 b, Vector2 c) { return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)); }

// Area the batch paints, each triangle weighted by its mean vertex alpha: the anti-aliasing ramp
// counts for what a pixel straddling the edge would get, so it should match the true shape.
double Coverage(const RenderBatch& b) {
  double sum = 0;
  b.ForEachTriangle([&](const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) {
    sum += std::fabs(TriArea(p.position, q.position, r.position)) * (p.a + q.a + r.a) / (3.0 * 255.0);
  });
  return sum;
}

// Barycentric weights of `pt` in triangle pqr; false when outside (or on an edge, if strict).
bool Weights(Vector2 pt, Vector2 p, Vector2 q, Vector2 r, float& u, float& v, float& w, float margin) {
  float area = TriArea(p, q, r);
  if (std::fabs(area) < 1e-9f) return false;
  u = TriArea(pt, q, r) / area;
  v = TriArea(p, pt, r) / area;
  w = 1.f - u - v;
  return u > margin && v > margin && w > margin;
}

// How many triangles paint `pt` (see-through strokes must not paint a point twice).
int TimesPainted(const RenderBatch& b, Vector2 pt) {
  int count = 0;
  b.ForEachTriangle([&](const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) {
    float u, v, w;
    if (Weights(pt, p.position, q.position, r.position, u, v, w, 1e-4f)) ++count;
  });
  return count;
}

// Largest alpha the batch paints at `pt` (0..1).
float AlphaAt(const RenderBatch& b, Vector2 pt) {
  float best = 0.f;
  b.ForEachTriangle([&](const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) {
    float u, v, w;
    if (Weights(pt, p.position, q.position, r.position, u, v, w, -1e-5f))
      best = std::max(best, (u * p.a + v * q.a + w * r.a) / 255.f);
  });
  return best;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = std::clamp(Vector2::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-12f), 0.f, 1.f);
  return Vector2::Distance(p, a + ab * t);
}

RenderBatch Tess(const DrawList& list, float fringe = 1.f, ViewTransform view = {}) {
  RenderBatch b;
  Tessellator t(Tessellator::Settings{fringe, 0.3f});
  t.Tessellate(list, view, b);
  return b;
}

TEST(RenderTessellator, LineQuadAndRoundCapsCoverTheirArea) {
  struct Case {
    Vector2 a, b;
    float width, fringe;
  };
  const Case cases[] = {
      {{10, 10}, {110, 10}, 8.f, 1.f},   // horizontal, anti-aliased
      {{10, 10}, {80, 80}, 6.f, 1.f},    // diagonal
      {{10, 10}, {110, 10}, 8.f, 0.f},   // hard edges
      {{50, 50}, {50, 150}, 20.f, 1.f},  // wide, vertical
  };
  for (const Case& c : cases) {
    DrawList list;
    list.Line(c.a, c.b, c.width, Color::Black());
    RenderBatch b = Tess(list, c.fringe);
    float len = Vector2::Distance(c.a, c.b), r = c.width * 0.5f;
    double expected = len * c.width + kPi * r * r;  // the quad plus two half-discs
    EXPECT_NEAR(Coverage(b), expected, expected * 0.02) << "width " << c.width << " fringe " << c.fringe;
    // Nothing strays outside the capsule plus the ramp.
    for (const RenderVertex& v : b.vertices) EXPECT_LE(DistanceToSegment(v.position, c.a, c.b), r + c.fringe * 0.5f + 1e-3f);
    // The caps are really there: just beyond each end, on the line, is opaque.
    Vector2 d = (c.b - c.a).Normalized();
    EXPECT_GT(AlphaAt(b, c.a - d * (r * 0.8f)), 0.99f);
    EXPECT_GT(AlphaAt(b, c.b + d * (r * 0.8f)), 0.99f);
    EXPECT_EQ(AlphaAt(b, c.b + d * (r + c.fringe)), 0.f);
  }
}

TEST(RenderTessellator, ThinLineFadesInsteadOfVanishing) {
  DrawList list;
  list.Line({0, 0}, {200, 0}, 0.25f, Color::White());
  RenderBatch b = Tess(list);
  EXPECT_NEAR(Coverage(b), 200 * 0.25, 200 * 0.25 * 0.05);
  EXPECT_GT(AlphaAt(b, {100, 0}), 0.2f);
}

TEST(RenderTessellator, PolylineJoinsAreRoundAndCapsAtOpenEndsOnly) {
  const Vector2 zig[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const float w = 10.f, r = w * 0.5f;
  for (bool closed : {false, true}) {
    DrawList list;
    list.Polyline(zig, w, Color::Black(), closed);
    RenderBatch b = Tess(list);
    // The outer side of each corner is filled round: a point at 0.7 r along the diagonal.
    const float k = r * 0.7f / std::sqrt(2.f);
    EXPECT_GT(AlphaAt(b, {100 + k, -k}), 0.99f) << closed;
    EXPECT_GT(AlphaAt(b, {100 + k, 100 + k}), 0.99f) << closed;
    // ...but round, not mitred: the square corner's tip stays empty.
    EXPECT_EQ(AlphaAt(b, {100 + r, -r}), 0.f) << closed;
    // The open ends have caps, the closed outline has a join there instead; both fill beside (0,0).
    EXPECT_GT(AlphaAt(b, {-r * 0.8f, 0}), 0.99f) << closed;
    // The closing side exists only when closed.
    EXPECT_EQ(AlphaAt(b, {0, 50}) > 0.99f, closed);
    // Round the whole corner (inside, on the bend, outside) every point is painted exactly once,
    // so a fading soldier has no dark knots at his joints.
    for (Vector2 p : {Vector2{97.3f, 2.1f}, Vector2{98.9f, 1.6f}, Vector2{100.3f, -0.2f}, Vector2{102.6f, -1.1f},
                      Vector2{101.1f, 3.7f}, Vector2{96.2f, 3.3f}})
      EXPECT_EQ(TimesPainted(b, p), 1) << closed << " at " << p.x << "," << p.y;
  }
}

TEST(RenderTessellator, DegenerateStrokesDrawDotsOrNothingAndNeverBadVertices) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DrawList list;
  list.Line({5, 5}, {5, 5}, 10.f, Color::White());  // no length: a round dot
  const Vector2 broken[] = {{0, 0}, {nan, 3}, {50, 0}};
  list.Polyline(broken, 4.f, Color::White());
  list.Line({0, 0}, {10, 0}, 0.f, Color::White());  // no width: nothing
  const Vector2 back[] = {{0, 50}, {100, 50}, {0, 50.0001f}};  // doubles straight back
  list.Polyline(back, 6.f, Color::White());
  list.Shadow({0, 0, 50, 50}, 4.f, nan, Color::Black());
  list.RoundRect({0, 0, nan, 50}, 4.f, Color::Black());
  list.Ring({10, 10}, nan, 2.f, Color::Black());
  list.Circle({10, 10}, std::numeric_limits<float>::infinity(), Color::Black());
  RenderBatch b = Tess(list);
  for (const RenderVertex& v : b.vertices) ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  EXPECT_GT(AlphaAt(b, {5, 5}), 0.99f);
  EXPECT_GT(AlphaAt(b, {25, 0}), 0.99f);       // the broken point is skipped, its neighbours joined
  EXPECT_GT(AlphaAt(b, {102.5f, 50}), 0.99f);  // the turn-back tip is round
  EXPECT_EQ(AlphaAt(b, {104, 53}), 0.f);
}

// Points of simple polygons that are not convex, each wound counter-clockwise.
const std::vector<std::vector<Vector2>>& ConcaveShapes() {
  static const std::vector<std::vector<Vector2>> shapes = [] {
    std::vector<std::vector<Vector2>> s;
    s.push_back({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}});  // an L
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      float a = float(i) * kPi / 5.f, r = i % 2 ? 12.f : 30.f;
      star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    s.push_back(star);
    // A comb: deep slots, many reflex corners.
    s.push_back({{0, 0}, {50, 0}, {50, 40}, {40, 40}, {40, 10}, {30, 10}, {30, 40}, {20, 40}, {20, 10}, {10, 10},
                 {10, 40}, {0, 40}});
    // Collinear points along an edge.
    s.push_back({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 30}, {15, 5}, {0, 30}});
    return s;
  }();
  return shapes;
}

bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

TEST(RenderTessellator, ConcavePolygonTrianglesTileItsAreaExactly) {
  PolygonTriangulator tri;
  for (const auto& shape : ConcaveShapes()) {
    for (bool reversed : {false, true}) {
      std::vector<Vector2> pts = shape;
      if (reversed) std::reverse(pts.begin(), pts.end());
      ASSERT_FALSE(PolygonTriangulator::IsConvex(pts));
      std::vector<int> idx;
      tri.Triangulate(pts, idx);
      ASSERT_EQ(idx.size(), (pts.size() - 2) * 3) << "one triangle fewer than corners";
      const float wind = PolygonTriangulator::SignedArea(pts) > 0 ? 1.f : -1.f;
      double sum = 0;
      for (size_t i = 0; i < idx.size(); i += 3) {
        Vector2 a = pts[size_t(idx[i])], b = pts[size_t(idx[i + 1])], c = pts[size_t(idx[i + 2])];
        float area = TriArea(a, b, c);
        EXPECT_GE(area * wind, 0.f) << "no triangle folds over";
        sum += std::fabs(area);
        if (std::fabs(area) > 1e-3f) {
          EXPECT_TRUE(InsidePolygon((a + b + c) / 3.f, shape));
        }
      }
      // Same winding and the right total: the triangles cannot overlap or leave holes.
      EXPECT_NEAR(sum, std::fabs(PolygonTriangulator::SignedArea(pts)), 1e-3);
    }
  }
}

TEST(RenderTessellator, FilledPolygonCoverageMatchesAreaWithTheRampOn) {
  for (const auto& shape : ConcaveShapes()) {
    std::vector<Vector2> pts;
    for (Vector2 p : shape) pts.push_back(p * 4.f + Vector2{200, 200});
    DrawList list;
    list.Polygon(pts, Color::Black());
    RenderBatch b = Tess(list);
    double area = std::fabs(PolygonTriangulator::SignedArea(pts));
    EXPECT_NEAR(Coverage(b), area, area * 0.01);
  }
}

TEST(RenderTessellator, SelfCrossingPolygonStillDrawsSomething) {
  const Vector2 bowtie[] = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
  DrawList list;
  list.Polygon(bowtie, Color::White());
  RenderBatch b = Tess(list);
  EXPECT_GT(b.TriangleCount(), 0u);
}

TEST(RenderTessellator, CircleVerticesGrowWithScreenRadiusAndCoverTheDisc) {
  size_t previous = 0;
  for (float r : {2.f, 10.f, 50.f, 200.f}) {
    DrawList list;
    list.Circle({0, 0}, r, Color::White());
    RenderBatch b = Tess(list);
    EXPECT_GT(b.vertices.size(), previous) << r;
    previous = b.vertices.size();
    EXPECT_NEAR(Coverage(b), kPi * r * r, kPi * r * r * 0.005 + 0.5) << r;
  }
  // The count follows the radius on screen, not in list units.
  DrawList small;
  small.Circle({0, 0}, 0.5f, Color::White());
  RenderBatch near = Tess(small, 1.f, {2.f, 2.f, 0, 0}), far = Tess(small, 1.f, {200.f, -200.f, 0, 0});
  EXPECT_GT(far.vertices.size(), near.vertices.size());
}

TEST(RenderTessellator, RingAndRoundedBoxesKeepTheirShape) {
  {
    DrawList list;
    list.Ring({0, 0}, 50.f, 10.f, Color::White());
    RenderBatch b = Tess(list);
    EXPECT_NEAR(Coverage(b), kPi * (55 * 55 - 45 * 45), 40);
    EXPECT_EQ(AlphaAt(b, {0, 0}), 0.f);
    EXPECT_GT(AlphaAt(b, {50, 0}), 0.99f);
  }
  {
    const Rect box{10, 20, 200, 100};
    DrawList list;
    list.RoundRect(box, 20.f, Color::White());
    RenderBatch b = Tess(list);
    // Within what the corners' 0.3-pixel polygon error allows.
    EXPECT_NEAR(Coverage(b), 200 * 100 - (4 - kPi) * 400, 2 * kPi * 20 * 0.3);
    EXPECT_EQ(AlphaAt(b, {11, 21}), 0.f) << "the corner is cut round";
  }
  {
    // The outline lies inside its box, so an outlined panel keeps its size.
    const Rect box{10, 20, 200, 100};
    DrawList list;
    list.RoundRectLine(box, 16.f, 6.f, Color::White());
    RenderBatch b = Tess(list);
    for (const RenderVertex& v : b.vertices) {
      EXPECT_GE(v.position.x, box.x - 0.51f);
      EXPECT_LE(v.position.x, box.x + box.w + 0.51f);
      EXPECT_GE(v.position.y, box.y - 0.51f);
      EXPECT_LE(v.position.y, box.y + box.h + 0.51f);
    }
    EXPECT_GT(AlphaAt(b, {110, 23}), 0.99f);
    EXPECT_EQ(AlphaAt(b, {110, 70}), 0.f);
  }
}

TEST(RenderTessellator, GradientRunsTopToBottomOnScreenEvenThroughTheCamera) {
  const Color sky{0.2f, 0.4f, 1.f, 1.f}, ground{1.f, 1.f, 1.f, 1.f};
  DrawList list;
  list.Gradient({-1, -1, 2, 2}, sky, ground);
  // World units, y up, as the camera maps them: 100 pixels per unit, centred at (200, 200).
  RenderBatch b = Tess(list, 1.f, {100.f, -100.f, 200.f, 200.f});
  ASSERT_FALSE(b.vertices.empty());
  auto top = std::min_element(b.vertices.begin(), b.vertices.end(),
                              [](auto& x, auto& y) { return x.position.y < y.position.y; });
  auto bottom = std::max_element(b.vertices.begin(), b.vertices.end(),
                                 [](auto& x, auto& y) { return x.position.y < y.position.y; });
  EXPECT_EQ(top->b, 255);
  EXPECT_NEAR(top->r, 51, 2);
  EXPECT_EQ(bottom->r, 255);
  EXPECT_NEAR(Coverage(b), 200 * 200, 5);
}

TEST(RenderTessellator, ShadowFadesOutsideItsBox) {
  DrawList list;
  list.Shadow({100, 100, 200, 100}, 10.f, 20.f, Color{0, 0, 0, 0.5f});
  RenderBatch b = Tess(list);
  EXPECT_NEAR(AlphaAt(b, {200, 150}), 0.5f, 0.01f);
  float edge = AlphaAt(b, {200, 100}), halo = AlphaAt(b, {200, 95}), beyond = AlphaAt(b, {200, 89});
  EXPECT_GT(edge, halo);
  EXPECT_GT(halo, 0.f);
  EXPECT_EQ(beyond, 0.f);
}

TEST(RenderTessellator, ClipPushesAndPopsStayBalanced) {
  struct Case {
    const char* name;
    std::vector<int> script;  // 1 push, 0 pop
    std::vector<bool> clipOps;  // clipOn of each Clip operation emitted
    int unbalanced;
  };
  const Case cases[] = {
      {"push pop", {1, 0}, {true, false}, 0},
      {"nested", {1, 1, 0, 0}, {true, true, true, false}, 0},
      {"stray pop ignored", {0, 1, 0}, {true, false}, 1},
      {"open push closed at the end", {1}, {true, false}, 1},
      {"two open pushes", {1, 1, 0}, {true, true, true, false}, 1},
  };
  for (const Case& c : cases) {
    DrawList list;
    for (int step : c.script) step ? list.PushClip({0, 0, 100, 100}) : list.PopClip();
    RenderBatch b = Tess(list);
    std::vector<bool> got;
    for (const RenderOp& op : b.ops)
      if (op.kind == RenderOpKind::Clip) got.push_back(op.clipOn);
    EXPECT_EQ(got, c.clipOps) << c.name;
    EXPECT_EQ(b.unbalancedClips, c.unbalanced) << c.name;
  }
}

TEST(RenderTessellator, NestedClipsIntersectAndCullWhatTheyHide) {
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 100, 100});
  list.Circle({300, 300}, 10.f, Color::White());  // wholly outside: skipped
  list.Circle({75, 75}, 10.f, Color::White());
  list.PopClip();
  list.PopClip();
  RenderBatch b = Tess(list);
  ASSERT_GE(b.ops.size(), 2u);
  const RenderOp& inner = b.ops[1];
  ASSERT_EQ(inner.kind, RenderOpKind::Clip);
  EXPECT_EQ(inner.rect.x, 50.f);
  EXPECT_EQ(inner.rect.w, 50.f);
  for (const RenderVertex& v : b.vertices) EXPECT_LT(v.position.x, 100.f);
  EXPECT_EQ(b.ops.back().kind, RenderOpKind::Clip);
  EXPECT_FALSE(b.ops.back().clipOn);
}

TEST(RenderTessellator, ShapesBatchIntoOneRunUntilTextOrIconBreaksIt) {
  DrawList list;
  for (int i = 0; i < 10; ++i) list.Circle({float(i) * 20.f, 0}, 5.f, Color::White());
  list.Text({1, 2}, "Gold", 0.5f, Color::White(), TextAlign::Center, FontFace::Body, 0.05f);
  list.Line({0, 0}, {1, 1}, 0.1f, Color::White());
  list.Icon("crossed-swords", {1, 1, 1, 1}, Color::White());
  RenderBatch b = Tess(list, 1.f, {100.f, -100.f, 640.f, 360.f});
  ASSERT_EQ(b.ops.size(), 4u);
  EXPECT_EQ(b.ops[0].kind, RenderOpKind::Triangles);
  EXPECT_EQ(b.ops[0].indexCount + b.ops[2].indexCount, b.indices.size());
  const RenderOp& text = b.ops[1];
  ASSERT_EQ(text.kind, RenderOpKind::Text);
  EXPECT_EQ(text.text, "Gold");
  EXPECT_FLOAT_EQ(text.rect.x, 740.f);
  EXPECT_FLOAT_EQ(text.rect.y, 160.f);
  EXPECT_FLOAT_EQ(text.rect.h, 50.f) << "size in pixels";
  EXPECT_FLOAT_EQ(text.outline, 5.f);
  EXPECT_EQ(text.align, TextAlign::Center);
  const RenderOp& icon = b.ops[3];
  ASSERT_EQ(icon.kind, RenderOpKind::Icon);
  EXPECT_EQ(icon.text, "crossed-swords");
  EXPECT_FLOAT_EQ(icon.rect.y, 160.f) << "the box's top on screen is its top in the world";
  EXPECT_FLOAT_EQ(icon.rect.w, 100.f);
}

TEST(RenderTessellator, ViewportCullsShapesOffScreen) {
  DrawList list;
  list.Circle({-500, 0}, 10.f, Color::White());
  list.Line({-100, 10}, {50, 10}, 4.f, Color::White());  // crosses into view
  const Rect viewport{0, 0, 1280, 720};
  RenderBatch b;
  Tessellator t;
  t.Tessellate(list, {}, b, &viewport);
  for (const RenderVertex& v : b.vertices) EXPECT_GT(v.position.x, -110.f);
  EXPECT_GT(AlphaAt(b, {10, 10}), 0.99f);
}

}  // namespace

namespace {

// What the batch paints through the shape atlas, by sampling a fine grid: vertex alpha times the
// atlas's filtered alpha, summed over the triangles under each sample.
struct Painted {
  double area = 0;       // pixels
  float mostAtOnce = 0;  // more than 1: some point was painted twice
};
Painted PaintThroughAtlas(const RenderBatch& b, const ShapeAtlas& atlas, Rect box, float step = 0.25f) {
  struct Tri {
    RenderVertex p, q, r;
  };
  std::vector<Tri> tris;
  b.ForEachTriangle([&](const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) { tris.push_back({p, q, r}); });
  Painted out;
  // Off the pixel grid, so samples do not sit on the edges that quads share.
  for (float y = box.y + step * 0.37f; y < box.y + box.h; y += step)
    for (float x = box.x + step * 0.41f; x < box.x + box.w; x += step) {
      float sum = 0;
      for (const Tri& t : tris) {
        float u, v, w;
        if (!Weights({x, y}, t.p.position, t.q.position, t.r.position, u, v, w, 0.f)) continue;
        Vector2 uv = t.p.uv * u + t.q.uv * v + t.r.uv * w;
        float alpha = (u * t.p.a + v * t.q.a + w * t.r.a) / 255.f;
        sum += alpha * atlas.SampleAlpha(uv);
      }
      out.area += sum * step * step;
      out.mostAtOnce = std::max(out.mostAtOnce, sum);
    }
  return out;
}

TEST(RenderTessellator, AtlasQuadsPaintTheSameShapesWithFewerTriangles) {
  static const ShapeAtlas atlas;
  struct Case {
    const char* name;
    void (*draw)(DrawList&);
    Rect box;     // where to look, pixels
    double area;  // the true shape's area
  };
  const Case cases[] = {
      {"line", [](DrawList& l) { l.Line({10, 10}, {110, 10}, 8.f, Color{0, 0, 0, 0.5f}); }, {0, 0, 120, 20},
       0.5 * (100 * 8 + kPi * 16)},
      {"diagonal line", [](DrawList& l) { l.Line({10, 10}, {80, 80}, 6.f, Color::Black()); }, {0, 0, 90, 90},
       std::hypot(70.0, 70.0) * 6 + kPi * 9},
      {"slanted line", [](DrawList& l) { l.Line({10, 10}, {60, 39}, 12.f, Color::Black()); }, {0, 0, 75, 55},
       std::hypot(50.0, 29.0) * 12 + kPi * 36},
      {"thick line", [](DrawList& l) { l.Line({60, 10}, {60, 110}, 40.f, Color::Black()); }, {30, -20, 60, 160},
       100 * 40 + kPi * 400},
      {"dot", [](DrawList& l) { l.Line({20, 20}, {20, 20}, 10.f, Color::Black()); }, {0, 0, 40, 40}, kPi * 25},
      {"small head", [](DrawList& l) { l.Circle({20, 20}, 3.f, Color::Black()); }, {0, 0, 40, 40}, kPi * 9},
      {"head", [](DrawList& l) { l.Circle({50, 50}, 14.4f, Color::Black()); }, {0, 0, 100, 100}, kPi * 14.4 * 14.4},
      {"rounded panel", [](DrawList& l) { l.RoundRect({10, 20, 200, 100}, 20.f, Color::Black()); }, {0, 10, 220, 120},
       200 * 100 - (4 - kPi) * 400},
      {"rounded gradient", [](DrawList& l) { l.Gradient({10, 20, 200, 100}, Color::White(), Color::Black(), 12.f); },
       {0, 10, 220, 120}, 200 * 100 - (4 - kPi) * 144},
      {"polyline caps", [](DrawList& l) {
         const Vector2 pts[] = {{10, 10}, {60, 10}, {60, 60}};
         l.Polyline(pts, 6.f, Color{0, 0, 0, 0.5f});
       }, {0, 0, 70, 70}, 0.5 * (100 * 6 + kPi * 9 + kPi * 9 / 4)},
  };
  for (const Case& c : cases) {
    DrawList list;
    c.draw(list);
    RenderBatch plain = Tess(list), packed;
    Tessellator(Tessellator::Settings{1.f, 0.3f, &atlas}).Tessellate(list, {}, packed);
    Painted p = PaintThroughAtlas(packed, atlas, c.box);
    for (const RenderVertex& v : packed.vertices) {
      ASSERT_TRUE(v.uv.x >= 0.f && v.uv.x <= 1.f && v.uv.y >= 0.f && v.uv.y <= 1.f) << c.name << ": uv off the atlas";
      // Every corner of a quad lies where its disc is already clear, so no quad reaches into a
      // neighbouring disc's cell either.
      if (v.a > 0 && atlas.SampleAlpha(v.uv) > 0.f && atlas.SampleAlpha(v.uv) < 1.f)
        ADD_FAILURE() << c.name << ": a quad corner lands on a disc's edge";
    }
    EXPECT_NEAR(p.area, c.area, c.area * 0.015 + 1.0) << c.name;
    EXPECT_LE(p.mostAtOnce, 1.02f) << c.name << ": a point painted twice";
    EXPECT_LT(packed.TriangleCount(), plain.TriangleCount()) << c.name;
  }
}

TEST(RenderTessellator, AtlasShadowMatchesTheTriangleShadow) {
  static const ShapeAtlas atlas;
  DrawList list;
  list.Shadow({100, 100, 200, 100}, 8.f, 24.f, Color{0, 0, 0, 0.5f});
  RenderBatch plain = Tess(list), packed;
  Tessellator(Tessellator::Settings{1.f, 0.3f, &atlas}).Tessellate(list, {}, packed);
  Painted p = PaintThroughAtlas(packed, atlas, {70, 70, 260, 160}, 0.5f);
  EXPECT_NEAR(p.area, Coverage(plain), Coverage(plain) * 0.02);
  EXPECT_LE(p.mostAtOnce, 0.51f);
  EXPECT_LT(packed.TriangleCount(), plain.TriangleCount());
  // Rounder than its blur: the triangle shadow, whose corners follow the box.
  DrawList round;
  round.Shadow({100, 100, 200, 100}, 30.f, 12.f, Color{0, 0, 0, 0.5f});
  RenderBatch a = Tess(round), b;
  Tessellator(Tessellator::Settings{1.f, 0.3f, &atlas}).Tessellate(round, {}, b);
  EXPECT_EQ(a.TriangleCount(), b.TriangleCount());
}

}  // namespace
