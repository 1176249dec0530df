#include "engine/ui/Graphic.h"

#include <algorithm>

namespace rc {

Color Graphic::Shade(Color c, const UiState& s) {
  if (s.disabledLook) {
    // Greyed and a little faded, so a locked button reads as locked at a glance.
    float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    c = Color::Lerp(c, Color(grey, grey, grey, c.a), 0.75f);
    c.a *= 0.8f;
  }
  if (s.brightness != 1.f) {
    c.r = std::min(1.f, c.r * s.brightness);
    c.g = std::min(1.f, c.g * s.brightness);
    c.b = std::min(1.f, c.b * s.brightness);
  }
  c.a *= s.alpha;
  return c;
}

}  // namespace rc
