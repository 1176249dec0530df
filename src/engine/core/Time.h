#pragma once
// Frame time, game time (scaled by timeScale) and real time. Headless runs advance both by the
// same fixed frame time, so a seed always gives the same run.
#include <cstdint>

namespace rc {

class Time {
 public:
  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  /// Game time since start-up (sum of scaled frame times), in seconds.
  static double time() { return time_; }
  /// Real time since start-up, in seconds (unaffected by timeScale).
  static double realtimeSinceStartup() { return realtime_; }
  static uint64_t frameCount() { return frameCount_; }
  /// The physics step in game time (50 Hz).
  static constexpr float fixedDeltaTime = 0.02f;

  /// Starts a new frame that lasted `realSeconds` of real time.
  static void BeginFrame(float realSeconds);
  static void ResetForTests();

 private:
  static inline float delta_ = 0.f, unscaledDelta_ = 0.f, timeScale_ = 1.f;
  static inline double time_ = 0.0, realtime_ = 0.0;
  static inline uint64_t frameCount_ = 0;
};

}  // namespace rc
