#pragma once
// The device's local date and time as the game's daily rules see it.
// Tests and the simulator can pin it to a chosen moment (for example just after midnight).
#include <optional>

#include "game/core/DateTime.h"

class GameClock {
 public:
  /// The current local date-time, to the second; the pinned one while a test override is set.
  static DateTime Now();
  /// Pins Now() to `now` until cleared with nullopt. Main thread only.
  static void SetNowForTests(std::optional<DateTime> now) { override_ = now; }
  static bool IsOverridden() { return override_.has_value(); }

 private:
  static inline std::optional<DateTime> override_;
};
