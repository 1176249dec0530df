#pragma once
// Whether an ad request finds an ad: each load draws once from a generator of its own, seeded
// from the settings, and fills when the draw falls under the fill rate. One seed gives the same
// sequence of fills on every platform, and the battle's random numbers are never touched.
#include <cstdint>

class AdFillModel {
 public:
  AdFillModel(uint64_t seed = 1, float fillRate = 1.f) { Reset(seed, fillRate); }
  void Reset(uint64_t seed, float fillRate);
  /// One draw: true (filled) with the chance of the fill rate; a rate of 1 always fills, 0 never.
  bool Fill();
  /// A new fill rate from the next draw on (the sequence of draws goes on).
  void SetRate(float fillRate);
  float fillRate() const { return rate_; }
  uint64_t draws() const { return draws_; }

 private:
  uint64_t Next();
  uint64_t state_ = 0;
  float rate_ = 1.f;
  uint64_t draws_ = 0;
};
