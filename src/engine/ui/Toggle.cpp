/*
 * Keeps a graphic's enabled state in step with an on/off value that clicks flip.
 */
#include "engine/ui/Toggle.h"

namespace rc {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  // Value and graphic are settled before listeners run.
  SetIsOnWithoutNotify(value);
  onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const UiPointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace rc
