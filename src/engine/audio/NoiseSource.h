#pragma once
// Seeded noise for the synthesiser: white noise, or smooth random "rumble" that wanders to a
// new value `rate` times a second. The same seed always gives the same samples on every machine.
#include <cstdint>

namespace rc {

class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}

  /// Next white-noise sample, uniform in [-1, 1].
  float White() {
    // xorshift32: tiny, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (2.f / 16777215.f) - 1.f;
  }

  /// Next sample of noise whose values change `rate` times a second (hertz at `sampleRate`),
  /// eased between random targets so most of its energy stays under `rate`.
  float Rumble(float rate, float sampleRate) {
    phase_ += rate / sampleRate;
    while (phase_ >= 1.f) {
      phase_ -= 1.f;
      from_ = to_;
      to_ = White();
    }
    float p = phase_ * phase_ * (3.f - 2.f * phase_);
    return from_ + (to_ - from_) * p;
  }

 private:
  uint32_t state_;
  float phase_ = 0.f, from_ = 0.f, to_ = 0.f;
};

}  // namespace rc
