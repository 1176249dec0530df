/*
 * Forwards text measuring to one process-wide callback, which SetMeasurer replaces.
 */
#include "engine/render/TextMetrics.h"

namespace rc {

namespace {
TextMetrics::Measurer& Current() {
  static TextMetrics::Measurer m;
  return m;
}
}  // namespace

Vector2 TextMetrics::Measure(std::string_view text, float size, FontFace face) {
  const Measurer& m = Current();
  // Written as a negated comparison so a NaN size also measures as zero.
  if (!m || text.empty() || !(size > 0.f)) return {};
  return m(text, size, face);
}

void TextMetrics::SetMeasurer(Measurer measurer) { Current() = std::move(measurer); }

}  // namespace rc
