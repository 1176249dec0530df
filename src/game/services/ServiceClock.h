#pragma once
// The steady clock of the platform services: time-outs of a fetch and the back-off of an upload
// are measured on it. Tests pin it and move it by hand, so a five-second time-out takes no time.
#include <optional>

class ServiceClock {
 public:
  /// Seconds on a steady scale (only differences mean anything). Main thread.
  static double Now();
  /// Pins Now() to `seconds` until cleared with nullopt. Main thread.
  static void SetForTests(std::optional<double> seconds) { override_ = seconds; }
  /// Moves a pinned clock on by `seconds` (starting a pinned clock at 0 when none is set).
  static void AdvanceForTests(double seconds) { override_ = override_.value_or(0.0) + seconds; }

 private:
  static inline std::optional<double> override_;
};
