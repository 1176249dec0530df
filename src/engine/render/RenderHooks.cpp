#include "engine/render/RenderHooks.h"

#include <algorithm>
#include <memory>

namespace rc {

namespace {
struct HookState {
  std::shared_ptr<const RenderHooks::Overlay> overlay;
  RenderStats last;
};
HookState& State() {
  static HookState s;
  return s;
}
}  // namespace

void RenderHooks::SetOverlay(Overlay overlay) {
  State().overlay = overlay ? std::make_shared<const Overlay>(std::move(overlay)) : nullptr;
}

void RenderHooks::DrawOverlay(DrawList& list, Vector2 windowSize) {
  list.Clear();
  // Held for the call, so an overlay that replaces itself does not destroy the function running.
  std::shared_ptr<const Overlay> run = State().overlay;
  if (run) (*run)(list, CanvasScale(windowSize), windowSize);
}

float RenderHooks::CanvasScale(Vector2 windowSize) {
  return std::max(std::min(windowSize.x / 1920.f, windowSize.y / 1080.f), 1e-3f);
}

const RenderStats& RenderHooks::lastFrame() { return State().last; }
void RenderHooks::SetLastFrame(const RenderStats& stats) { State().last = stats; }

}  // namespace rc
