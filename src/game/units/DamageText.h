#pragma once
// A floating number that rises a little and goes after half a second (drawn by the battle view).
#include <string>

#include "engine/core/Component.h"

class DamageText : public rc::Component {
  RC_COMPONENT(DamageText)

 public:
  std::string damageText;
  bool isCoin = false;
  float age = 0.f;
  void Update() override;
};
