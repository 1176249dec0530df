/*
 * Decides whether two collider outlines overlap by reducing each to a convex core, a point or a
 * four-cornered box, plus a rounding radius. Test measures the distance between the two cores and
 * compares it with the sum of the radii, so circles, capsules and boxes share one path. BoundsOf
 * builds on the same cores, which keeps its boxes in agreement with Test.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace rc {

namespace {
// A capsule's core: half as wide as Box2D's linear slop, rounded by the rest of its radius.
constexpr float kCoreHalfWidth = 0.005f;
// Floor for half sizes: an edge of zero length has a zero normal and could rule nothing out in
// Contains or Separates.
constexpr float kMinHalf = 0.0005f;
// Makes touching count as overlap: two circles of radius 0.5 with centres 1 apart pass, since 1 <
// 1 + kTolerance.
constexpr float kTolerance = 10.f * FLT_EPSILON;

// A convex core (a point or a box's four corners, counter-clockwise) rounded by `radius`.
struct Core {
  int count = 0;
  Vector2 v[4];
  float radius = 0.f;
  // True for points and for boxes at angle exactly 0, where min and max describe the core exactly.
  // They leave out the radius.
  bool axisAligned = false;
  Vector2 min, max;
};

Core Box(Vector2 center, float angle, float hx, float hy, float radius) {
  Core c;
  c.count = 4;
  c.radius = radius;
  const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  c.axisAligned = angle == 0.f;
  const float cs = c.axisAligned ? 1.f : std::cos(angle), sn = c.axisAligned ? 0.f : std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    Vector2 p = corners[i];
    c.v[i] = c.axisAligned ? center + p : center + Vector2{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
  }
  c.min = c.max = c.v[0];
  for (int i = 1; i < 4; ++i) {
    c.min = {std::min(c.min.x, c.v[i].x), std::min(c.min.y, c.v[i].y)};
    c.max = {std::max(c.max.x, c.v[i].x), std::max(c.max.y, c.v[i].y)};
  }
  return c;
}

Core CoreOf(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Circle: {
      Core c;
      c.count = 1;
      c.v[0] = c.min = c.max = s.center;
      c.radius = std::max(s.halfSize.x, kMinHalf);
      c.axisAligned = true;
      return c;
    }
    case ColliderShape::Kind::Capsule: {
      const float r = s.CapsuleRadius(), seg = s.CapsuleHalfSegment();
      // With radius 0.3 and half segment 0.5, the core is 0.005 by 0.505 rounded by 0.295, which
      // reaches 0.3 across and 0.8 along.
      if (r > kCoreHalfWidth * 2.f) {
        const float across = kCoreHalfWidth, along = seg + kCoreHalfWidth;
        return s.vertical ? Box(s.center, s.angle, across, along, r - kCoreHalfWidth)
                          : Box(s.center, s.angle, along, across, r - kCoreHalfWidth);
      }
      break;  // too thin to round: a box does
    }
    case ColliderShape::Kind::Box: break;
  }
  return Box(s.center, s.angle, std::max(s.halfSize.x, kMinHalf), std::max(s.halfSize.y, kMinHalf), 0.f);
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Clamping keeps the nearest point on the segment: for a = (0, 0), b = (2, 0), p = (3, 0), t
  // falls from 1.5 to 1 and the distance is 1.
  float t = len2 > 0.f ? mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.f;
  return (p - (a + ab * t)).Magnitude();
}

// Needs counter-clockwise corners; points on an edge count as inside. A one-point core would
// contain everything, so PointToCore handles that case first.
bool Contains(const Core& poly, Vector2 p) {
  for (int i = 0; i < poly.count; ++i)
    if (Cross(poly.v[(i + 1) % poly.count] - poly.v[i], p - poly.v[i]) < 0.f) return false;
  return true;
}

// Some edge normal of `a` separates the two (projections apart).
bool Separates(const Core& a, const Core& b) {
  // Tries only the normals of a, so callers must ask both ways round. The normals stay
  // unnormalised because only the order of the projections matters.
  for (int i = 0; i < a.count; ++i) {
    Vector2 e = a.v[(i + 1) % a.count] - a.v[i];
    Vector2 n{e.y, -e.x};  // outward for counter-clockwise corners
    float maxA = -FLT_MAX, minB = FLT_MAX;
    for (int k = 0; k < a.count; ++k) maxA = std::max(maxA, Vector2::Dot(n, a.v[k]));
    for (int k = 0; k < b.count; ++k) minB = std::min(minB, Vector2::Dot(n, b.v[k]));
    if (minB > maxA) return true;
  }
  return false;
}

float PointToCore(Vector2 p, const Core& c) {
  if (c.count == 1) return (p - c.v[0]).Magnitude();
  if (Contains(c, p)) return 0.f;
  float d = FLT_MAX;
  for (int i = 0; i < c.count; ++i) d = std::min(d, SegmentDistance(p, c.v[i], c.v[(i + 1) % c.count]));
  return d;
}

float Distance(const Core& a, const Core& b) {
  // Gaps of 3 in x and 4 in y give 5; an axis on which the cores overlap adds 0. Two circles
  // reduce to the distance between centres.
  if (a.axisAligned && b.axisAligned) {
    float dx = std::max(0.f, std::max(a.min.x - b.max.x, b.min.x - a.max.x));
    float dy = std::max(0.f, std::max(a.min.y - b.max.y, b.min.y - a.max.y));
    return std::sqrt(dx * dx + dy * dy);
  }
  if (a.count == 1) return PointToCore(a.v[0], b);
  if (b.count == 1) return PointToCore(b.v[0], a);
  if (!Separates(a, b) && !Separates(b, a)) return 0.f;
  // Apart: the nearest points are a corner of one and an edge of the other.
  float d = FLT_MAX;
  // The nearest corner may belong to either core, so both sets are measured.
  for (int i = 0; i < a.count; ++i) d = std::min(d, PointToCore(a.v[i], b));
  for (int i = 0; i < b.count; ++i) d = std::min(d, PointToCore(b.v[i], a));
  return d;
}
}  // namespace

bool ShapeOverlap::Test(const ColliderShape& a, const ColliderShape& b) {
  Core ca = CoreOf(a), cb = CoreOf(b);
  return Distance(ca, cb) < ca.radius + cb.radius + kTolerance;
}

ShapeOverlap::Bounds ShapeOverlap::BoundsOf(const ColliderShape& s) {
  Core c = CoreOf(s);
  // Grown by the tolerance as well, so a pair that Test accepts only through it still has bounds
  // that meet.
  float grow = c.radius + kTolerance;
  return {{c.min.x - grow, c.min.y - grow}, {c.max.x + grow, c.max.y + grow}};
}

}  // namespace rc
