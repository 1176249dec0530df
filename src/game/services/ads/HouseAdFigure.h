#pragma once
// A rig standing in a house ad's panel: the interface draws it (UiSkeleton) inside the named
// node it is put on, and it moves in real time, since the game is held under a full-screen ad.
#include <string>

#include "engine/ui/UiSkeleton.h"

class HouseAdFigure {
 public:
  /// Makes `node` show a rig, filling the node (set the UiSkeleton's pivot and unitsHigh).
  static rc::UiSkeleton* Attach(rc::GameObject& node);
  /// Puts rig `rig` in `skin` on the figure and plays `animation` (looping or once). A rig that
  /// cannot be read is logged once and the figure stays empty; an unknown skin or animation is
  /// logged and skipped.
  static void Dress(rc::UiSkeleton& figure, const std::string& rig, const std::string& skin,
                    const std::string& animation, bool loop = true);
};
