#pragma once
// One band-limited oscillator (sine, square with pulse width, saw, triangle) driven by a phase
// accumulator. Every wave starts at phase 0 so a note begins the same way each time it plays.
#include <cmath>
#include <cstddef>

#include "engine/audio/SoundRecipe.h"

namespace rc {

class Oscillator {
 public:
  Oscillator() = default;
  Oscillator(Waveform wave, float pulseWidth) : wave_(wave), pulseWidth_(pulseWidth) {}

  /// Next sample in [-1, 1] (a little beyond for square and saw edges); `increment` is the
  /// frequency divided by the sample rate.
  float Next(float increment) {
    float p = phase_;
    Advance(increment);
    switch (wave_) {
      case Waveform::Sine: return Sine(p);
      case Waveform::Square: {
        float v = p < pulseWidth_ ? 1.f : -1.f;
        v += Blep(p, increment);
        float q = p - pulseWidth_;
        if (q < 0.f) q += 1.f;
        v -= Blep(q, increment);
        return v - (2.f * pulseWidth_ - 1.f);  // keep it centred whatever the width
      }
      case Waveform::Saw: return 2.f * p - 1.f - Blep(p, increment);
      case Waveform::Triangle: {
        float q = p + 0.25f;  // starts at zero, rising
        if (q >= 1.f) q -= 1.f;
        return 1.f - 4.f * std::fabs(q - 0.5f);
      }
      case Waveform::Noise: return 0.f;
    }
    return 0.f;
  }

  /// Adds `count` samples times `gain` to `out`: the same as calling Next, with the choice of
  /// wave made once per block instead of once per sample.
  void Add(float* out, size_t count, float increment, float gain) {
    switch (wave_) {
      case Waveform::Sine:
        for (size_t i = 0; i < count; ++i) {
          out[i] += gain * Sine(phase_);
          Advance(increment);
        }
        return;
      case Waveform::Saw:
        for (size_t i = 0; i < count; ++i) {
          out[i] += gain * (2.f * phase_ - 1.f - Blep(phase_, increment));
          Advance(increment);
        }
        return;
      default:
        for (size_t i = 0; i < count; ++i) out[i] += gain * Next(increment);
        return;
    }
  }

  /// sin(2 pi phase) from a table; phase in [0, 1).
  static float Sine(float phase);

 private:
  // Polynomial band-limited step: smooths the jump of a wave at phase 0 so high notes do not
  // fold back into harsh low tones.
  static float Blep(float t, float dt) {
    if (dt <= 0.f) return 0.f;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
      t = (t - 1.f) / dt;
      return t * t + t + t + 1.f;
    }
    return 0.f;
  }

  void Advance(float increment) {
    phase_ += increment;
    if (phase_ >= 1.f) phase_ -= std::floor(phase_);
  }

  Waveform wave_ = Waveform::Sine;
  float pulseWidth_ = 0.5f;
  float phase_ = 0.f;
};

}  // namespace rc
