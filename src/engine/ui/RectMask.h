#pragma once
// Shows the children of an element only inside its rectangle (a preview window, a card), and
// lets their pointers through only there. Takes no pointers itself.
#include "engine/core/Scene.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

class RectMask : public UiBehaviour {
  RC_COMPONENT(RectMask)

 public:
  bool ClipsChildren() const override { return true; }
};

}  // namespace rc
