/*
 * Turns presses, hover and the interactable flags into whether a control reacts and how its
 * subtree looks.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace rc {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control's own object, so a CanvasGroup beside it counts as well as those above.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
        if (g->enabled() && !g->interactable) return false;
  return true;
}

void Selectable::ApplyState(UiState& s) const {
  if (!interactable || !s.interactable) {
    s.interactable = false;
    s.disabledLook = true;
    return;
  }
  if (pressCount_ > 0) s.brightness *= 0.9f;
  else if (hovered_) s.brightness *= 1.08f;
}

void Selectable::OnPointerDown(const UiPointerEvent&) {
  if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(const UiPointerEvent&) {
  // Counts down without testing usability, so a control switched off mid-press still gets
  // released.
  if (pressCount_ > 0) --pressCount_;
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  hovered_ = false;
}

}  // namespace rc
