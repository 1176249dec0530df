#pragma once
// Fills the world's draw list for a frame: every active, enabled Drawable, lowest sortingOrder
// first, then larger sortKey first, then oldest first. Plain C++: tests run it headless.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace rc {

class SceneDrawer {
 public:
  /// Clears `list` and fills it in world units. Drawables created inside a Draw wait for the
  /// next frame. Allocates nothing once the frame's sizes have been reached.
  void Fill(DrawList& list);
  /// The drawables of the last Fill, in the order they drew (valid until the scene changes).
  const std::vector<Drawable*>& lastOrder() const { return order_; }

 private:
  std::vector<Drawable*> order_;
};

}  // namespace rc
