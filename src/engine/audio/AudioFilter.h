#pragma once
// One- or two-pole low-, high- or band-pass filter in the trapezoidal form, which stays stable
// while its cutoff moves (sweeps are set every few samples, not once).
#include "engine/audio/SoundRecipe.h"

namespace rc {

class AudioFilter {
 public:
  AudioFilter() = default;
  AudioFilter(FilterType type, int poles) : type_(type), poles_(poles) {}

  /// Sets the cutoff (hertz, clamped to what the rate can hold) and resonance; cheap enough to
  /// call every block of samples.
  void Set(float cutoff, float q, float sampleRate);
  /// Filters one sample. The band-pass has unity gain at its centre.
  float Process(float x) {
    if (poles_ == 1) {
      float v = (x - s1_) * G_;
      float low = v + s1_;
      s1_ = low + v;
      if (type_ == FilterType::LowPass) return low;
      float high = x - low;
      if (type_ == FilterType::HighPass) return high;
      // A one-pole band: the high-passed signal through a second low-pass at the same cutoff.
      float v2 = (high - s2_) * G_;
      float band = v2 + s2_;
      s2_ = band + v2;
      return band;
    }
    float v3 = x - s2_;
    float v1 = a1_ * s1_ + a2_ * v3;
    float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.f * v1 - s1_;
    s2_ = 2.f * v2 - s2_;
    switch (type_) {
      case FilterType::LowPass: return v2;
      case FilterType::HighPass: return x - k_ * v1 - v2;
      case FilterType::BandPass: return k_ * v1;
      case FilterType::None: return x;
    }
    return x;
  }

 private:
  FilterType type_ = FilterType::None;
  int poles_ = 2;
  float G_ = 0.f;  // one-pole gain
  float k_ = 1.f, a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
  float s1_ = 0.f, s2_ = 0.f;
};

}  // namespace rc
