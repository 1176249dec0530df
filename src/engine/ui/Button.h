#pragma once
// A button: raises onClick when a pointer pressed on it is released over it. While held, its
// whole subtree (the chunky face, its label and icon) is drawn PressDepth lower; when it cannot
// be used it looks greyed, still takes the pointer, and never clicks.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTheme.h"

namespace rc {

class Button : public Selectable {
  RC_COMPONENT(Button)

 public:
  /// Called before onClick on every click of every button (the game plays its click sound).
  static inline std::function<void()> clickSoundHook;

  /// Runs in the input phase of the frame of the release.
  Event<> onClick;
  /// How far the subtree sinks while held, canvas units.
  float pressDepth = UiTheme::PressDepth;

  /// Clicks as if the player had (keyboard shortcuts); does nothing when not usable.
  void Click();

  void ApplyState(UiState& s) const override;
  void OnPointerClick(const UiPointerEvent&) override { Click(); }
};

}  // namespace rc
