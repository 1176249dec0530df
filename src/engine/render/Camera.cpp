/*
 * Keeps a list of existing cameras in creation order and derives a camera's world-to-pixel
 * transform and visible world rectangle from its position and size. Constructors append to the
 * list and the destructor removes, so main() can scan it for the first usable camera. ToScreen and
 * ViewportWorldRect limit window and camera size alike, so their results agree.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"

namespace rc {

namespace {
struct Registry {
  std::vector<Camera*> cameras;  // creation order
  uint64_t next = 1;
};
Registry& Reg() {
  static Registry* r = new Registry;  // never destroyed: cameras may outlive statics
  return *r;
}
}  // namespace

Camera::Camera() : creation_(Reg().next++) { Reg().cameras.push_back(this); }

Camera::Camera(const Camera& o)
    : Component(o), orthographicSize(o.orthographicSize), backgroundColor(o.backgroundColor), creation_(Reg().next++) {
  Reg().cameras.push_back(this);
}

// Erasing keeps the others in creation order, which main() relies on.
Camera::~Camera() { std::erase(Reg().cameras, this); }

Camera* Camera::main() {
  for (Camera* c : Reg().cameras)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Vector2 Camera::ScreenSize() { return {float(InputQueue::ScreenWidth()), float(InputQueue::ScreenHeight())}; }

float Camera::SafeSize() const {
  if (std::isfinite(orthographicSize) && orthographicSize > 1e-4f) return orthographicSize;
  Log::WarnOnce("camera-size", "camera orthographicSize must be a positive number; using 5");
  return 5.f;
}

ViewTransform Camera::ToScreen(Vector2 screenSize) const {
  // A zero height would make the scale zero, leaving nothing to invert.
  const float w = std::max(screenSize.x, 1.f), h = std::max(screenSize.y, 1.f);
  // A 720 pixel high window at size 5 gives 720 / 10 = 72 pixels per unit.
  const float ppu = h / (2.f * SafeSize());
  Vector2 c = transform().position();
  // World y grows up and pixel y grows down, so y is mirrored about the window's middle.
  return {ppu, -ppu, w * 0.5f - c.x * ppu, h * 0.5f + c.y * ppu};
}

Rect Camera::ViewportWorldRect(Vector2 screenSize) const {
  const float w = std::max(screenSize.x, 1.f), h = std::max(screenSize.y, 1.f);
  const float halfH = SafeSize(), halfW = halfH * w / h;
  Vector2 c = transform().position();
  return {c.x - halfW, c.y - halfH, 2.f * halfW, 2.f * halfH};
}

}  // namespace rc
