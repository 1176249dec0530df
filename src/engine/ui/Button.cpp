/*
 * Forwards clicks on a usable button to the sound hook, then onClick; sinks it while pressed.
 */
#include "engine/ui/Button.h"

namespace rc {

void Button::Click() {
  if (!IsInteractable()) return;
  if (clickSoundHook) clickSoundHook();
  onClick.Raise();
}

void Button::ApplyState(UiState& s) const {
  Selectable::ApplyState(s);
  if (isPressed() && s.interactable) s.offset.y -= pressDepth * s.scale;
}

}  // namespace rc
