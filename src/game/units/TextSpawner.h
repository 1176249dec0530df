#pragma once
// Floating numbers over an object: a damage figure or a coin figure shown for half a second.
#include <string>

#include "engine/core/Component.h"

class TextSpawner : public rc::Component {
  RC_COMPONENT(TextSpawner)

 public:
  void SpawnDamageText(float amount);
  void SpawnCoinText(float amount);
};
