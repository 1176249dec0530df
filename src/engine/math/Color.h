/*
 * A small value type whose arithmetic returns new colours and does not clamp, so components can
 * leave 0..1 until ToRGBA8 limits them to a byte each.
 */
#pragma once
// RGBA colour with components in 0..1.
#include <cstdint>
#include <string_view>

namespace rc {

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is kept, so scaling by 0.5 darkens a colour without making it more transparent.
  constexpr Color Scaled(float k) const { return {r * k, g * k, b * k, a}; }
  // `t` is not clamped: going from 0 to 1 with t = 1.5 gives 1.5.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  /// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); returns `fallback` for anything else.
  static Color FromHex(std::string_view hex, Color fallback = {1, 0, 1, 1});
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  uint32_t ToRGBA8() const;
};

}  // namespace rc
