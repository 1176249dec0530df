/*
 * Looks up a sine in a table built once, on first use, with straight-line interpolation between
 * neighbouring points.
 */
#include "engine/audio/Oscillator.h"

#include <array>

namespace rc {

namespace {
constexpr int kTableSize = 4096;

// One period plus a guard point, so interpolation never wraps.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = float(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
    return t;
  }();
  return table;
}
}  // namespace

float Oscillator::Sine(float phase) {
  const auto& t = SineTable();
  float x = phase * kTableSize;
  int i = int(x);
  // Phase 1 gives index 4096; held at 4095 with f at 1, it reads the guard point.
  if (i >= kTableSize) i = kTableSize - 1;
  if (i < 0) i = 0;
  float f = x - float(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

}  // namespace rc
