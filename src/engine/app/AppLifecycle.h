#pragma once
// Whether the application is in the foreground: the window minimised (or the app sent to the
// background on a phone) pauses it, restoring resumes it. The platform reports the change as an
// input event and the input phase applies it here, so scripts and tests can minimise too.
#include "engine/core/Event.h"

namespace rc {

class AppLifecycle {
 public:
  /// Raised with true when the app goes to the background, false when it comes back; only on a
  /// change, in the input phase of the frame that saw it. Main thread only.
  static Event<bool>& pauseChanged();
  static bool paused() { return paused_; }
  /// Records the new state and raises pauseChanged when it differs from the current one.
  static void SetPaused(bool paused);
  /// Back in the foreground, with no listener.
  static void ResetForTests();

 private:
  static inline bool paused_ = false;
};

}  // namespace rc
