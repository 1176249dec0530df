#pragma once
// The interface's only contact with the renderer: text measuring and the overlay callback
// through which the interface fills a draw list in window pixels each frame. Without a window
// (headless runs, tests) text measures as zero and the overlay is never called.
#include <functional>
#include <string_view>

#include "engine/render/DrawList.h"

namespace rc {

class UiRenderBridge {
 public:
  /// Width and height in pixels of plain text at `size` pixels; {0, 0} without a window.
  static Vector2 MeasureText(std::string_view plainText, float size, FontFace face);
  /// Hands the renderer the function that fills the interface's list each frame (replacing any
  /// earlier one). Returns true once it is installed.
  static bool InstallOverlay(std::function<void(DrawList& list, float canvasScale, Vector2 windowSize)> fill);
};

}  // namespace rc
