#pragma once
// What an interface element inherits from its ancestors while the canvas is walked: fading,
// the pressed offset of a held button, the disabled look, raycast blocking and the clip.
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace rc {

struct UiState {
  float alpha = 1.f;          ///< multiplies every colour's alpha (CanvasGroup)
  float brightness = 1.f;     ///< hover and press looks of a selectable
  Vector2 offset{};           ///< drawn this far from the layout (a held button), canvas units
  bool interactable = true;   ///< false below a non-interactable CanvasGroup or selectable
  bool disabledLook = false;  ///< greyed: below a selectable that cannot be used
  bool blocksRaycasts = true; ///< false below a CanvasGroup that lets pointers through
  bool clipped = false;       ///< inside a scroll view: only `clip` shows and takes pointers
  /// The element's scale on the canvas (product of its and its parents' localScale): text, strokes,
  /// corners and shadows grow and shrink with it, so a panel that pops in scales as one picture.
  float scale = 1.f;
  Rect clip{};                ///< canvas units
};

}  // namespace rc
