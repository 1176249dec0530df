#pragma once
// A bone's placement in the world as a 2x3 affine matrix: columns (a, c) and (b, d) are the
// bone's x and y axes in world units, (x, y) its origin. Plain value type.
#include <cmath>

#include "engine/math/Vector2.h"

namespace rc {

struct BoneMatrix {
  float a = 1.f, b = 0.f, x = 0.f;
  float c = 0.f, d = 1.f, y = 0.f;

  /// Translation, rotation (degrees, counter-clockwise) and scale, applied scale first.
  static BoneMatrix FromParts(float tx, float ty, float degrees, float sx, float sy) {
    float r = degrees * mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, -sn * sy, tx, sn * sx, cs * sy, ty};
  }
  /// This matrix followed by `local` (a child's placement relative to this one).
  BoneMatrix operator*(const BoneMatrix& l) const {
    return {a * l.a + b * l.c, a * l.b + b * l.d, a * l.x + b * l.y + x,
            c * l.a + d * l.c, c * l.b + d * l.d, c * l.x + d * l.y + y};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  Vector2 origin() const { return {x, y}; }
  /// How much lengths grow on average (stroke widths and radii follow it).
  float Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  /// Direction of the bone's x axis in world degrees.
  float Rotation() const { return std::atan2(c, a) * mathf::Rad2Deg; }
};

}  // namespace rc
