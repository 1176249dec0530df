#pragma once
// The hand-over point between the platform and the input module: the platform pushes raw
// events and the window's size as they arrive; the input module drains them once a frame.
// Process-wide and single-threaded (the platform pumps on the main thread).
#include <vector>

#include "engine/input/InputEvent.h"

namespace rc {

class InputQueue {
 public:
  /// Appends one event for the next drain.
  static void Push(const InputEvent& e);
  /// Moves every queued event, oldest first, to the end of `out` and empties the queue.
  static void Drain(std::vector<InputEvent>& out);
  /// The window's size in pixels and its dots per inch (0 or less: unknown, read as 96).
  static void SetScreen(int width, int height, float dpi);
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_ > 0.f ? dpi_ : 96.f; }

 private:
  static inline std::vector<InputEvent> queue_;
  static inline int width_ = 0, height_ = 0;
  static inline float dpi_ = 0.f;
};

}  // namespace rc
