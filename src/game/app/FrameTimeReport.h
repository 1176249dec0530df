#pragma once
// The one-line frame-time figures --report-frame-times prints when the game quits.
#include <cstddef>
#include <string>
#include <vector>

class FrameTimeReport {
 public:
  /// Frames left out at the start (loading, caches filling).
  static constexpr size_t kWarmUpFrames = 60;

  /// "frame-ms median M p99 P worst W" over `ms` (milliseconds per frame) without the first
  /// `skip` frames, two decimals each; "frame-ms none" when no frame is left.
  static std::string Format(const std::vector<float>& ms, size_t skip = kWarmUpFrames);
};
