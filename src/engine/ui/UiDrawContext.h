#pragma once
// Turns canvas-unit shapes into window-pixel commands of the interface's draw list, and keeps
// the stack of clip rectangles (each pushed clip is the intersection with the one around it,
// so nested scroll views clip correctly whatever the backend does with nesting).
// One context lives for the process; Begin prepares it for a frame, so drawing allocates
// nothing once its buffers have grown.
#include <vector>

#include "engine/render/DrawList.h"

namespace rc {

class UiDrawContext {
 public:
  /// Starts a frame drawing into `list` for a window of `window` pixels.
  void Begin(DrawList& list, Vector2 window);
  /// Closes any clip left open (a safety net; the walk balances its own).
  void End();

  DrawList& list() { return *list_; }
  /// Window pixels per canvas unit.
  float scale() const { return scale_; }
  Vector2 window() const { return window_; }

  Vector2 ToWindow(Vector2 canvas) const;
  /// A canvas rectangle (y up) as a window rectangle (y down).
  Rect ToWindow(Rect canvas) const;
  float Px(float canvasUnits) const { return canvasUnits * scale_; }

  /// Clips later commands to `canvas` intersected with the current clip.
  void PushClip(Rect canvas);
  void PopClip();
  /// Whether any part of `canvas` can show through the current clip.
  bool IsVisible(Rect canvas) const;

  /// A points buffer for one shape at a time (radial fills); cleared by whoever uses it.
  std::vector<Vector2>& scratch() { return scratch_; }

 private:
  DrawList* list_ = nullptr;
  Vector2 window_{};
  float scale_ = 1.f;
  std::vector<Rect> clips_;  // canvas units
  std::vector<Vector2> scratch_;
};

/// The overlap of two rectangles (zero-sized when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace rc
