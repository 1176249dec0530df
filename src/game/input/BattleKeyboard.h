#pragma once
// The arrow keys pan the battle's view for desktop players (the buttons' own keys are part of the
// interface's panel files). Nothing pans while a panel covers the battle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
class InputController;

class BattleKeyboard : public rc::Component {
  RC_COMPONENT(BattleKeyboard)

 public:
  rc::Ref<InputController> panner;
  /// Arrow-key panning speed, world units per second of real time (works while paused too).
  float panSpeed = 14.f;

  void Update() override;
};
