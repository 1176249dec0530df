#pragma once
// What an interface component implements to react to pointers. The interface's event system
// finds the element under a pointer, then asks it and its ancestors, nearest first, for the
// first handler that wants that kind of event (a label's press reaches its button).
#include "engine/input/PointerEventData.h"

namespace rc {

/// A pointer event in canvas units (y up), with the raw window-pixel data alongside.
struct UiPointerEvent {
  PointerEventData pointer;
  Vector2 position{};       ///< canvas units
  Vector2 delta{};          ///< canvas units
  Vector2 pressPosition{};  ///< canvas units
};

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  /// Wants presses, releases and clicks.
  virtual bool HandlesPress() const { return false; }
  /// Wants drags (a drag taken from a press cancels that press's click).
  virtual bool HandlesDrag() const { return false; }
  /// Wants the mouse wheel.
  virtual bool HandlesScroll() const { return false; }

  virtual void OnPointerDown(const UiPointerEvent&) {}
  /// The press ended (released, cancelled, or taken over by a drag).
  virtual void OnPointerUp(const UiPointerEvent&) {}
  /// Released over the element it was pressed on, and not taken over by a drag.
  virtual void OnPointerClick(const UiPointerEvent&) {}
  virtual void OnBeginDrag(const UiPointerEvent&) {}
  virtual void OnDrag(const UiPointerEvent&) {}
  virtual void OnEndDrag(const UiPointerEvent&) {}
  virtual void OnScroll(const UiPointerEvent&) {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
};

}  // namespace rc
