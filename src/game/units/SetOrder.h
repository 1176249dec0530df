#pragma once
// Scenery drawn by height: its drawing order is its y truncated toward zero, plus 100.
#include "engine/core/Component.h"

class SetOrder : public rc::Component {
  RC_COMPONENT(SetOrder)

 public:
  void Start() override;
  static int OrderFor(float y) { return int(y) + 100; }
};
