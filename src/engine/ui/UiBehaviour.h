#pragma once
// Base of the components the canvas walk talks to. While drawing or hit-testing, the walk visits
// each object in hierarchy order: its UiBehaviours first adjust the inherited state, then draw,
// then its children follow (inside a clip when one of them clips).
#include "engine/core/Component.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiState.h"

namespace rc {

class Canvas;
class RectTransform;

class UiBehaviour : public Component {
 public:
  /// Lets the walk find these two without another type test per component.
  virtual const RectTransform* AsRectTransform() const { return nullptr; }
  virtual const Canvas* AsCanvas() const { return nullptr; }

  /// Changes what this object and its subtree inherit (fade, press offset, disabled look).
  virtual void ApplyState(UiState&) const {}
  /// True when children show only inside this element's rectangle (scroll views).
  virtual bool ClipsChildren() const { return false; }
  /// True when a pointer over this element stops here: the element takes it, or at least
  /// blocks what lies under it.
  virtual bool TakesPointer() const { return false; }
  /// Appends this element's shapes. `rect` is its layout rectangle in canvas units; the state's
  /// offset says how far from it to draw.
  virtual void DrawUi(UiDrawContext&, const Rect& /*rect*/, const UiState&) {}
};

}  // namespace rc
