/*
 * Keeps one paused flag and announces each change after storing it, so listeners already read the
 * new state.
 */
#include "engine/app/AppLifecycle.h"

namespace rc {

Event<bool>& AppLifecycle::pauseChanged() {
  static Event<bool> e;
  return e;
}

void AppLifecycle::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  pauseChanged().Raise(paused);
}

void AppLifecycle::ResetForTests() {
  paused_ = false;
  pauseChanged().Clear();
}

}  // namespace rc
