#pragma once
// Keyboard shortcuts of the battle for desktop players: each bound key presses its button
// exactly as a click would (so a button that cannot be used ignores its key too, and so does one
// under a covering panel, such as a full-screen ad), and the arrow keys pan the view while no
// covering panel is shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
class InputController;

class BattleKeyboard : public rc::Component {
  RC_COMPONENT(BattleKeyboard)

 public:
  struct Binding {
    std::string key;  ///< SDL key name ("1", "D")
    rc::Ref<rc::Button> button;
  };
  std::vector<Binding> bindings;
  rc::Ref<InputController> panner;
  /// Arrow-key panning speed, world units per second of real time (works while paused too).
  float panSpeed = 14.f;

  void Bind(const std::string& key, rc::Button* button) { bindings.push_back({key, button}); }
  void Update() override;
};
