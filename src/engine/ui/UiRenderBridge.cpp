#include "engine/ui/UiRenderBridge.h"

#include <string>

#if __has_include("engine/render/RenderHooks.h")
#include "engine/render/RenderHooks.h"
#define RC_HAS_RENDER_HOOKS 1
#endif
#if __has_include("engine/render/TextMetrics.h")
#include "engine/render/TextMetrics.h"
#define RC_HAS_TEXT_METRICS 1
#endif

namespace rc {

Vector2 UiRenderBridge::MeasureText(std::string_view plainText, float size, FontFace face) {
#ifdef RC_HAS_TEXT_METRICS
  return TextMetrics::Measure(std::string(plainText), size, face);
#else
  (void)plainText, (void)size, (void)face;
  return {};
#endif
}

bool UiRenderBridge::InstallOverlay(std::function<void(DrawList&, float, Vector2)> fill) {
#ifdef RC_HAS_RENDER_HOOKS
  RenderHooks::SetOverlay(std::move(fill));
  return true;
#else
  (void)fill;
  return false;
#endif
}

}  // namespace rc
