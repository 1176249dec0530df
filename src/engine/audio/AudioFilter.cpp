/*
 * Derives the filter's coefficients from cutoff and resonance, leaving the running state alone so
 * a sweep continues smoothly.
 */
#include "engine/audio/AudioFilter.h"

#include <algorithm>
#include <cmath>

namespace rc {

void AudioFilter::Set(float cutoff, float q, float sampleRate) {
  // At 44100 Hz the cutoff stops at 19845 Hz, below half the rate, where the tangent has its pole.
  float fc = std::clamp(cutoff, 10.f, 0.45f * sampleRate);
  float g = std::tan(3.14159265f * fc / sampleRate);
  G_ = g / (1.f + g);
  k_ = 1.f / std::max(q, 0.05f);
  a1_ = 1.f / (1.f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace rc
