#pragma once
// One finger on the screen as the game sees it during a frame.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace rc {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int64_t fingerId = 0;
  Vector2 position{};       ///< window pixels, origin top-left
  Vector2 deltaPosition{};  ///< moved since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace rc
