#pragma once
// Hands pointers to the interface: a press goes to the topmost element under it (across
// canvases) and then to the nearest handler above that element; a drag that starts goes to the
// nearest drag handler (a scroll view takes a drag that began on one of its buttons, and that
// button then gets no click); the wheel goes to the nearest scroll handler. Any element that
// takes pointers keeps them from the world, even with no handler (a panel, a disabled button).
// Process-wide, created when the first canvas is enabled; also installs the draw overlay.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerReceiver.h"
#include "engine/ui/UiPointerHandler.h"

namespace rc {

class GameObject;
class Component;

class UiEventSystem final : public PointerReceiver {
 public:
  static UiEventSystem& Instance();

  /// The handler the mouse is over (hover looks), or nullptr.
  Component* hovered() const { return hover_.Get(); }
  /// Canvas-unit form of a window-pixel pointer event.
  static UiPointerEvent ToCanvas(const PointerEventData& e);

  bool IsInterface() const override { return true; }
  bool IsOver(Vector2 windowPosition) override;
  bool PointerDown(const PointerEventData& e) override;
  void PointerMove(const PointerEventData& e) override;
  void PointerUp(const PointerEventData& e) override;
  bool Scroll(const PointerEventData& e) override;
  void Hover(Vector2 windowPosition, bool pressed) override;
  void Cancel(int64_t pointerId) override;

 private:
  UiEventSystem();
  struct Press {
    int64_t pointerId = 0;
    Ref<GameObject> hit;       // the element first pressed
    Ref<Component> press;      // its press handler, until released or taken over by a drag
    Ref<Component> drag;       // the drag handler once a drag started
    bool eligibleForClick = true;
  };
  Press* Find(int64_t pointerId);
  void EndPress(Press& p, const UiPointerEvent& ev);

  std::vector<Press> presses_;
  Ref<Component> hover_;
};

}  // namespace rc
