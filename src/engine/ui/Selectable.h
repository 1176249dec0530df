#pragma once
// Base of the interface controls a player can use (Button, Toggle, Slider): whether it can be
// used, and the hover, pressed and disabled looks that its subtree inherits. A control that
// cannot be used still stops pointers, so nothing under a disabled button reacts.
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPointerHandler.h"

namespace rc {

class Selectable : public UiBehaviour, public UiPointerHandler {
 public:
  bool interactable = true;

  /// Usable now: interactable, enabled and active, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  /// Held down by at least one pointer (and usable).
  bool isPressed() const { return pressCount_ > 0 && IsInteractable(); }
  bool isHovered() const { return hovered_; }

  void ApplyState(UiState& s) const override;
  bool TakesPointer() const override { return true; }
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const UiPointerEvent&) override;
  void OnPointerUp(const UiPointerEvent&) override;
  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnDisable() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& o) : UiBehaviour(o), UiPointerHandler(), interactable(o.interactable) {}  // starts unpressed

 private:
  int pressCount_ = 0;
  bool hovered_ = false;
};

}  // namespace rc
