#pragma once
// One place of an army's defence formation: where it is, whether it is free, and the priority
// of the unit group that owns its column (-1 while unowned). Battle state of the formation.
#include "engine/math/Vector2.h"

struct DefencePosition {
  rc::Vector3 position;     ///< world position
  bool available = true;    ///< no unit holds it
  int priorityValue = -1;   ///< priority of the group owning this column; -1 when unowned
};
