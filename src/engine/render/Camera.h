#pragma once
// The world camera: an orthographic view centred on its object's position, `orthographicSize`
// world units from the centre to the top edge, as wide as the window's aspect allows. Maps
// between world units (y up) and window pixels (origin top-left, y down).
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/ViewTransform.h"

namespace rc {

class Camera : public Component {
  RC_COMPONENT(Camera)
 public:
  Camera();
  Camera(const Camera& o);
  ~Camera() override;

  /// Half the view's height in world units.
  float orthographicSize = 5.f;
  /// What the window is cleared to before the world is drawn.
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

  /// The first active, enabled camera made, or nullptr. Cheap enough to call per frame.
  static Camera* main();

  /// World position to window pixels, for the window size InputQueue reports.
  Vector2 WorldToScreen(Vector2 world) const { return WorldToScreen(world, ScreenSize()); }
  /// Window pixels to world position (the inverse of WorldToScreen).
  Vector2 ScreenToWorld(Vector2 screen) const { return ScreenToWorld(screen, ScreenSize()); }
  /// The world rectangle the window shows.
  Rect ViewportWorldRect() const { return ViewportWorldRect(ScreenSize()); }

  /// The same for an explicit window size in pixels (tests, off-screen targets).
  Vector2 WorldToScreen(Vector2 world, Vector2 screenSize) const { return ToScreen(screenSize).Apply(world); }
  Vector2 ScreenToWorld(Vector2 screen, Vector2 screenSize) const { return ToScreen(screenSize).Inverse(screen); }
  Rect ViewportWorldRect(Vector2 screenSize) const;
  /// World units to pixels for a window of `screenSize` pixels.
  ViewTransform ToScreen(Vector2 screenSize) const;

  /// The window size InputQueue reports, in pixels.
  static Vector2 ScreenSize();

 private:
  float SafeSize() const;
  uint64_t creation_ = 0;
};

}  // namespace rc
