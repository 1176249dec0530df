#pragma once
// Turns SDL's events into the engine's raw InputEvents: mouse buttons, motion and wheel; every
// finger as a touch, and the first finger down also as the pointer; keys by SDL key name; window
// resizes; minimising and restoring the window (or a phone app leaving and regaining the
// foreground) as the app's pause and resume. Mouse events SDL makes up from touches are
// dropped, so a tap counts once.
#include <cstdint>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/input/InputEvent.h"

namespace rc {

class SdlEventTranslator {
 public:
  /// Appends what `e` means to `out` (nothing for events the game does not use). Finger
  /// positions arrive as 0..1 of the window and leave in pixels of a `windowWidth` x
  /// `windowHeight` window. Held key repeats are dropped: a key goes down once.
  void Translate(const SDL_Event& e, int windowWidth, int windowHeight, std::vector<InputEvent>& out);

 private:
  static constexpr int64_t kNoFinger = INT64_MIN;
  int64_t pointerFinger_ = kNoFinger;  // the finger that acts as the pointer, while it is down
  bool minimised_ = false;
};

}  // namespace rc
