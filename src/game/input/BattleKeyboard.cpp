/*
 * Turns held arrow keys into a pan distance for InputController each frame.
 */
#include "game/input/BattleKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ModalScope.h"
#include "game/input/InputController.h"

void BattleKeyboard::Update() {
  InputController* pan = panner.Get();
  if (!pan || rc::ModalScope::AnyShown()) return;
  // Both keys together cancel to 0; at speed 14 a 0.02 s frame pans 0.28.
  const float dir = (rc::Input::GetKey("Right") ? 1.f : 0.f) - (rc::Input::GetKey("Left") ? 1.f : 0.f);
  if (dir != 0.f) pan->Pan(dir * panSpeed * rc::Time::unscaledDeltaTime());
}
