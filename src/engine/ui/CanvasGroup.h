#pragma once
// Fades a whole panel and decides whether it can be used: its alpha multiplies every element
// below it, and it can make them non-interactable or let pointers pass through them.
#include "engine/core/Scene.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

class CanvasGroup : public UiBehaviour {
  RC_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.f;
  /// When false, selectables below show their disabled look and ignore pointers.
  bool interactable = true;
  /// When false, pointers go through this subtree as if it were not there.
  bool blocksRaycasts = true;

  void ApplyState(UiState& s) const override {
    s.alpha *= mathf::Clamp01(alpha);
    if (!interactable) s.interactable = false, s.disabledLook = true;
    if (!blocksRaycasts) s.blocksRaycasts = false;
  }
};

}  // namespace rc
