#pragma once
// Maps a draw list's units to window pixels: a scale per axis and an offset, no rotation.
// The world camera flips y (world y grows up, pixels grow down); the interface is identity.
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace rc {

struct ViewTransform {
  float scaleX = 1.f, scaleY = 1.f;    ///< pixels per list unit; a negative scale flips the axis
  float offsetX = 0.f, offsetY = 0.f;  ///< pixel position of the list's origin

  constexpr Vector2 Apply(Vector2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
  constexpr Vector2 Inverse(Vector2 px) const { return {(px.x - offsetX) / scaleX, (px.y - offsetY) / scaleY}; }
  /// Pixels per list unit for lengths (widths, radii, text sizes); the camera scales uniformly.
  float LengthScale() const { return std::fabs(scaleX); }
  /// The rectangle in pixels, with a positive size whatever the flips.
  Rect ApplyRect(Rect r) const {
    Vector2 a = Apply({r.x, r.y}), b = Apply({r.x + r.w, r.y + r.h});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
};

}  // namespace rc
