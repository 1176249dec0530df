#pragma once
// Where the interface plugs into the frame, and the renderer's figures of the last frame.
//
// The overlay contract: after the world is drawn, the renderer clears a DrawList and calls the
// overlay once with it. Fill it in window pixels: origin at the window's top-left, x to the
// right, y down, and every length (line widths, radii, text sizes, outlines, blur) in pixels
// too. `canvasScale` is min(width / 1920, height / 1080), the pixels per unit of the 1920 x 1080
// reference layout, so a layout in canvas units is drawn as canvas * canvasScale (plus its own
// centring offset); `windowSize` is the window in pixels. Later commands draw on top; clips
// pushed and not popped end with the list. Headless runs never call it.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"

namespace rc {

class RenderHooks {
 public:
  using Overlay = std::function<void(DrawList& list, float canvasScale, Vector2 windowSize)>;

  /// Replaces the overlay (nullptr: no overlay). Safe to call at any time, also from inside the
  /// overlay itself (the new one runs from the next frame).
  static void SetOverlay(Overlay overlay);
  /// Runs the overlay into `list` (cleared first). Called by the renderer once per frame.
  static void DrawOverlay(DrawList& list, Vector2 windowSize);
  /// min(width / 1920, height / 1080) for a window of `windowSize` pixels.
  static float CanvasScale(Vector2 windowSize);

  /// The last rendered frame's figures (all zero in headless runs).
  static const RenderStats& lastFrame();
  static void SetLastFrame(const RenderStats& stats);
};

}  // namespace rc
