#pragma once
// What a pointer (the mouse, or one finger) is doing, as the input module hands it to whoever
// took the press: the interface, or a tap target in the world. All positions are in window
// pixels with the origin at the top-left, as the platform reports them.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace rc {

struct PointerEventData {
  /// The mouse is pointer -1; a finger is its touch id.
  static constexpr int64_t kMouse = -1;

  int64_t pointerId = kMouse;
  int button = 0;               ///< 0 left (or a finger), 1 right, 2 middle
  Vector2 position{};           ///< now
  Vector2 delta{};              ///< since this pointer's previous event
  Vector2 pressPosition{};      ///< where the press began
  Vector2 scrollDelta{};        ///< mouse wheel; y > 0 is away from the player (scroll up)
  bool dragging = false;        ///< moved farther than the drag threshold since the press
  bool dragStarted = false;     ///< this is the move that crossed the threshold
};

}  // namespace rc
