#pragma once
// Marks an archer tower, by which the armies find and remove their towers.
#include "engine/core/Component.h"

class ArcherTower : public rc::Component {
  RC_COMPONENT(ArcherTower)
};
