#pragma once
// The one mapping between canvas units and window pixels. The interface is laid out for a
// 1920 x 1080 reference screen; a window shows it at scale = min(width / 1920, height / 1080).
// The canvas is the whole window measured in canvas units (so at least 1920 x 1080, the extra
// length on the longer side split evenly), which keeps the reference area centred while
// elements anchored to an edge stay on the window's edge.
//
// Canvas units: origin at the bottom-left of the window, y growing up.
// Window pixels: origin at the top-left, y growing down (what the platform reports).
#include <algorithm>

#include "engine/math/Vector2.h"

namespace rc {

class CanvasScaler {
 public:
  static constexpr Vector2 kReference{1920.f, 1080.f};

  /// A window size with a missing dimension reads as the reference screen (headless runs).
  static constexpr Vector2 Sanitize(Vector2 window) {
    return window.x > 0.f && window.y > 0.f ? window : kReference;
  }
  /// Window pixels per canvas unit.
  static constexpr float ScaleFor(Vector2 window) {
    Vector2 w = Sanitize(window);
    return std::min(w.x / kReference.x, w.y / kReference.y);
  }
  /// The size of the whole canvas, canvas units.
  static constexpr Vector2 CanvasSize(Vector2 window) { return Sanitize(window) / ScaleFor(window); }

  static constexpr Vector2 CanvasToWindow(Vector2 canvas, Vector2 window) {
    Vector2 w = Sanitize(window);
    float s = ScaleFor(w);
    return {canvas.x * s, w.y - canvas.y * s};
  }
  static constexpr Vector2 WindowToCanvas(Vector2 pixels, Vector2 window) {
    Vector2 w = Sanitize(window);
    float s = ScaleFor(w);
    return {pixels.x / s, (w.y - pixels.y) / s};
  }
  /// A point of the 1920 x 1080 reference area (y up), in canvas units: the area is centred.
  static constexpr Vector2 ReferenceToCanvas(Vector2 reference, Vector2 window) {
    return reference + (CanvasSize(window) - kReference) * 0.5f;
  }
  static constexpr Vector2 ReferenceToWindow(Vector2 reference, Vector2 window) {
    return CanvasToWindow(ReferenceToCanvas(reference, window), window);
  }
};

}  // namespace rc
