#pragma once
// Base of the interface elements that draw something (Image, Text): a colour and whether the
// element stops pointers. Colours are shaded by what the element inherits (fades, the hover,
// press and disabled looks of a button above it).
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

class Graphic : public UiBehaviour {
 public:
  Color color = Color::White();
  /// When false, pointers pass through to whatever lies under the element.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = mathf::Clamp01(a); }

  bool TakesPointer() const override { return raycastTarget; }

  /// `c` as it shows under `state`.
  static Color Shade(Color c, const UiState& state);
};

}  // namespace rc
