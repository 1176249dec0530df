/*
 * Forwards text measuring and the overlay callback to the renderer's static functions, so
 * interface code needs neither of their headers.
 */
#include "engine/ui/UiRenderBridge.h"

#include "engine/render/RenderHooks.h"
#include "engine/render/TextMetrics.h"

namespace rc {

Vector2 UiRenderBridge::MeasureText(std::string_view plainText, float size, FontFace face) {
  return TextMetrics::Measure(plainText, size, face);
}

bool UiRenderBridge::InstallOverlay(std::function<void(DrawList&, float, Vector2)> fill) {
  RenderHooks::SetOverlay(std::move(fill));
  return true;
}

}  // namespace rc
