#include "engine/render/PolygonTriangulator.h"

#include <cmath>

namespace rc {

namespace {
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Inside or on the edge of triangle abc wound with sign `s`.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float s) {
  return Cross(a, b, p) * s >= 0.f && Cross(b, c, p) * s >= 0.f && Cross(c, a, p) * s >= 0.f;
}
}  // namespace

float PolygonTriangulator::SignedArea(std::span<const Vector2> points) {
  double sum = 0.0;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    Vector2 a = points[i], b = points[(i + 1) % n];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return float(sum * 0.5);
}

bool PolygonTriangulator::IsConvex(std::span<const Vector2> points) {
  const size_t n = points.size();
  if (n < 3) return false;
  int sign = 0;
  double turning = 0.0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    Vector2 d0 = b - a, d1 = c - b;
    float cr = d0.x * d1.y - d0.y * d1.x;
    if (std::fabs(cr) > 1e-9f) {
      int s = cr > 0.f ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    turning += std::atan2(double(cr), double(Vector2::Dot(d0, d1)));
  }
  // A star drawn without lifting the pen turns the same way at every corner but winds twice.
  return sign != 0 && std::fabs(std::fabs(turning) - 2.0 * 3.14159265358979) < 0.01;
}

void PolygonTriangulator::Triangulate(std::span<const Vector2> points, std::vector<int>& out, int base) {
  const int n = int(points.size());
  if (n < 3) return;
  if (IsConvex(points)) {
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {base, base + i, base + i + 1});
    return;
  }
  const float s = SignedArea(points) >= 0.f ? 1.f : -1.f;
  remaining_.clear();
  for (int i = 0; i < n; ++i) remaining_.push_back(i);
  // Relative tolerance for "no turn at all", so the test scales with the polygon's size.
  float extent = 0.f;
  for (Vector2 p : points) extent = std::fmax(extent, std::fmax(std::fabs(p.x), std::fabs(p.y)));
  const float flat = 1e-7f * (extent * extent + 1.f);

  size_t i = 0;
  size_t misses = 0;  // ears looked for in a row without cutting one
  while (remaining_.size() > 3) {
    const size_t m = remaining_.size();
    if (misses > m) {
      // No ear left: drop a vertex that makes no turn, else the outline crosses itself.
      bool dropped = false;
      for (size_t k = 0; k < m && !dropped; ++k) {
        Vector2 a = points[size_t(remaining_[(k + m - 1) % m])], b = points[size_t(remaining_[k])],
                c = points[size_t(remaining_[(k + 1) % m])];
        if (std::fabs(Cross(a, b, c)) <= flat) {
          remaining_.erase(remaining_.begin() + long(k));
          dropped = true;
        }
      }
      if (!dropped) break;
      misses = 0;
      continue;
    }
    i %= m;
    const int ia = remaining_[(i + m - 1) % m], ib = remaining_[i], ic = remaining_[(i + 1) % m];
    Vector2 a = points[size_t(ia)], b = points[size_t(ib)], c = points[size_t(ic)];
    bool ear = Cross(a, b, c) * s > flat;
    for (size_t k = 0; ear && k < m; ++k) {
      int iv = remaining_[k];
      if (iv == ia || iv == ib || iv == ic) continue;
      Vector2 p = points[size_t(iv)];
      if (p == a || p == b || p == c) continue;  // a repeated point of a bridge edge
      if (InTriangle(p, a, b, c, s)) ear = false;
    }
    if (!ear) {
      ++i;
      ++misses;
      continue;
    }
    out.insert(out.end(), {base + ia, base + ib, base + ic});
    remaining_.erase(remaining_.begin() + long(i));
    misses = 0;
  }
  for (size_t k = 1; k + 1 < remaining_.size(); ++k)
    out.insert(out.end(), {base + remaining_[0], base + remaining_[k], base + remaining_[k + 1]});
}

}  // namespace rc
