#pragma once
// Marks a Giant King; its Giant part does the fighting.
#include "engine/core/Component.h"

class GiantKing : public rc::Component {
  RC_COMPONENT(GiantKing)
};
