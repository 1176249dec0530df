#pragma once
// The hand-over point between the platform and the input module: the platform pushes raw
// events as they arrive and records the screen; the input module drains them once a frame.
#include <vector>

#include "engine/input/InputEvent.h"

namespace rc {

class InputQueue {
 public:
  /// Queues one event (window pixels, as InputEvent describes). Called by the platform while it
  /// pumps events, or by tests and input scripts.
  static void Push(const InputEvent& event);
  /// Moves every queued event, oldest first, into `out` (cleared first) and empties the queue.
  /// The two buffers swap, so a steady frame allocates nothing.
  static void Drain(std::vector<InputEvent>& out);
  /// Records the window's size in pixels and its dots per inch (0 or less: unknown).
  static void SetScreen(int width, int height, float dpi);
  /// Window size in pixels; 1280 x 720 until a platform reports one.
  static int ScreenWidth();
  static int ScreenHeight();
  /// Dots per inch of the window's display; 96 when unknown.
  static float Dpi();
};

}  // namespace rc
