#pragma once
// The root of an interface layer. Everything below a Canvas object is laid out on the canvas
// (CanvasScaler: 1920 x 1080 reference, scaled to the window), drawn in hierarchy order (later
// siblings on top) and hit by pointers topmost first. Canvases stack by sortingOrder; a Canvas
// inside another canvas's tree starts a layer of its own, laid out on the whole canvas, and is
// left out of the outer one.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

class Canvas : public UiBehaviour {
  RC_COMPONENT(Canvas)

 public:
  /// Larger orders draw later (on top) and are hit first; equal orders keep the order in which
  /// the canvases were enabled.
  int sortingOrder = 0;

  const Canvas* AsCanvas() const override { return this; }
  void OnEnable() override;
  void OnDisable() override;

  struct Hit {
    GameObject* object = nullptr;  ///< the topmost element that takes pointers
    Canvas* canvas = nullptr;
    explicit operator bool() const { return object != nullptr; }
  };
  /// The topmost element under a window position over every canvas, or an empty hit.
  static Hit Raycast(Vector2 windowPixels);
  /// The topmost element of this canvas alone under a canvas-unit point.
  GameObject* RaycastCanvas(Vector2 canvasPoint) const;

  /// Appends every canvas, lowest sortingOrder first, to `list` in window pixels for a window of
  /// `windowSize` pixels. The renderer's overlay calls this once a frame; tests call it directly.
  static void DrawAll(DrawList& list, Vector2 windowSize);
  /// Appends this canvas alone.
  void Draw(UiDrawContext& ctx) const;

  /// Window pixels per canvas unit, and the canvas size, for the current screen.
  static float scaleFactor();
  static Vector2 size();
  /// Enabled canvases, lowest sortingOrder first.
  static const std::vector<Canvas*>& All();

 private:
  uint64_t enabledOrder_ = 0;
};

}  // namespace rc
