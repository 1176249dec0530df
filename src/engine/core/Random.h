#pragma once
// The one seeded generator behind every random choice of the game, so a seed gives one run.
#include <cstdint>

namespace rc {

class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform float in the closed range [a, b].
  static float Range(float a, float b);
  /// Uniform integer in the half-open range [a, b); returns a when b <= a.
  static int Range(int a, int b);
  /// Uniform float in [0, 1].
  static float value() { return Range(0.f, 1.f); }

 private:
  static uint64_t Next();
};

}  // namespace rc
