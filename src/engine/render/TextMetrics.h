#pragma once
// Text sizes for layout: the interface measures a string before it places it. The SDL backend
// installs the real measurer while a window is open; without one (headless runs, tests) every
// text measures 0 x 0.
#include <functional>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace rc {

class TextMetrics {
 public:
  /// Width and height in pixels of `text` drawn at font size `size` (pixels) in `face`:
  /// mark-up is left out, each '\n' starts a line, an outline is not counted.
  static Vector2 Measure(std::string_view text, float size, FontFace face = FontFace::Display);

  using Measurer = std::function<Vector2(std::string_view text, float size, FontFace face)>;
  /// For the backend: installs (or, with nullptr, removes) the measurer.
  static void SetMeasurer(Measurer measurer);
};

}  // namespace rc
