#pragma once
// A layer that pointers can be routed to (the interface, the world's tap targets). The input
// module offers each press to its receivers in priority order; the first that takes it gets
// every later move and the release of that pointer, and nobody else does.
#include "engine/input/PointerEventData.h"

namespace rc {

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  /// True for the interface: pointers over it or taken by it count for Input::PointerOverUI.
  virtual bool IsInterface() const { return false; }
  /// Whether something of this layer that would take a press lies under `windowPosition`.
  virtual bool IsOver(Vector2 windowPosition) = 0;
  /// A press of the left button or a finger. Return true to take the pointer until released.
  virtual bool PointerDown(const PointerEventData& e) = 0;
  /// A move of a pointer this receiver took (e.dragging tells whether it became a drag).
  virtual void PointerMove(const PointerEventData&) {}
  /// The release of a pointer this receiver took.
  virtual void PointerUp(const PointerEventData&) {}
  /// A wheel turn at e.position. Return true when this layer used it (the next layer then
  /// does not see it).
  virtual bool Scroll(const PointerEventData&) { return false; }
  /// Where the mouse is once a frame while it is over the window (hover looks); `pressed`
  /// tells whether its left button is held.
  virtual void Hover(Vector2 /*windowPosition*/, bool /*pressed*/) {}
  /// Forget a taken pointer without a release (scene change): no click may follow.
  virtual void Cancel(int64_t /*pointerId*/) {}
};

}  // namespace rc
