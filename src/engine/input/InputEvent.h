#pragma once
// Raw input as the platform delivers it, in window pixels; the input module turns these into
// pointer, touch and key state for the frame (and routes pointers to the interface first).
#include <cstdint>
#include <string>

namespace rc {

enum class InputEventKind : uint8_t {
  PointerDown, PointerMove, PointerUp, Wheel,  // mouse, or the first finger
  TouchDown, TouchMove, TouchUp,               // every finger, with its id
  KeyDown, KeyUp,
  WindowResized,
  AppPaused, AppResumed,  // window minimised / restored (the app to the background and back)
};

struct InputEvent {
  InputEventKind kind;
  float x = 0.f, y = 0.f;    ///< window pixels, origin top-left (wheel: scroll amount in y)
  int64_t fingerId = 0;
  int button = 1;            ///< 1 left, 2 middle, 3 right
  std::string key;           ///< SDL key name ("A", "Left", "F11", "Escape", "1")
};

}  // namespace rc
