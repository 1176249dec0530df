#pragma once
// The application loop: input, one frame of the scene, render, screenshot, frame limit.
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Platform.h"

namespace rc {

class Application {
 public:
  /// Headless runs use a fixed frame of 1/60 s; so does --fixed-step.
  static constexpr float kFixedFrame = 1.f / 60.f;

  /// Runs frames until quit, the frame limit, or a fatal problem. Returns the exit code.
  static int Run(const AppOptions& options, std::unique_ptr<Platform> platform);
  /// Asks the loop to stop after this frame with `code`.
  static void Quit(int code = 0);
  static Platform* platform() { return platform_; }
  static const AppOptions& options() { return options_; }
  /// Work time (update + render, no vsync wait) of every frame so far, in milliseconds.
  static const std::vector<float>& frameTimes() { return frameTimes_; }

 private:
  static inline Platform* platform_ = nullptr;
  static inline AppOptions options_{};
  static inline bool quit_ = false;
  static inline int exitCode_ = 0;
  static inline std::vector<float> frameTimes_;
};

}  // namespace rc
