#include "game/services/ads/AdFillModel.h"

#include <algorithm>

void AdFillModel::Reset(uint64_t seed, float fillRate) {
  state_ = seed;
  rate_ = std::clamp(fillRate, 0.f, 1.f);
  draws_ = 0;
}

void AdFillModel::SetRate(float fillRate) { rate_ = std::clamp(fillRate, 0.f, 1.f); }

// splitmix64: a full-period 64-bit sequence from any seed, written out so it is the same everywhere.
uint64_t AdFillModel::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool AdFillModel::Fill() {
  ++draws_;
  const double u = double(Next() >> 11) * 0x1.0p-53;  // uniform in [0, 1)
  return u < double(rate_);
}
