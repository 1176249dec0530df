/*
 * Converts colours to and from compact forms: hex text is parsed into float components, and floats
 * are packed into one 32-bit integer.
 */
#include "engine/math/Color.h"

#include <algorithm>

namespace rc {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex, Color fallback) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return fallback;
  // Alpha starts at 1, so six digits give an opaque colour; "#FF8000" fills only the first three
  // entries.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return fallback;
    c[i] = float(hi * 16 + lo) / 255.f;
  }
  return {c[0], c[1], c[2], c[3]};
}

uint32_t Color::ToRGBA8() const {
  // Clamping keeps a component inside its byte, and adding 0.5 rounds to nearest: 0.5 becomes 128.
  // Red lands in the highest byte, alpha in the lowest.
  auto q = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
}

}  // namespace rc
