/*
 * Routes window pointers to interface components. PointerDown, Scroll and Hover raycast the
 * canvases, climb from the hit object to a component that wants the event, and call it with
 * coordinates in canvas units. A press is kept as a record in presses_, keyed by pointer id, which
 * PointerMove looks up and PointerUp or Cancel removes. The records and hover_ hold Refs that are
 * resolved again before each call, so a handler whose Ref no longer resolves is skipped.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRenderBridge.h"

namespace rc {

namespace {

using Wants = bool (UiPointerHandler::*)() const;

// The nearest component at or above `from` (up to its canvas) that wants this kind of event.
Component* FindHandler(GameObject* from, Wants wants) {
  // The canvas object's own components are all searched before the walk stops, whatever their
  // order, but nothing above the canvas is reached.
  for (GameObject* o = from; o; o = o->parent()) {
    bool isCanvas = false;
    for (const auto& c : o->components()) {
      // This comes before the canvas test, so a disabled Canvas does not end the walk.
      if (!c->isActiveAndEnabled()) continue;
      if (dynamic_cast<Canvas*>(c.get())) isCanvas = true;
      auto* h = dynamic_cast<UiPointerHandler*>(c.get());
      if (h && (h->*wants)()) return c.get();
    }
    if (isCanvas) break;
  }
  return nullptr;
}

// dynamic_cast of a null pointer gives null, so an empty reference and a component that is no
// handler need just one test.
UiPointerHandler* AsHandler(const Ref<Component>& r) { return dynamic_cast<UiPointerHandler*>(r.Get()); }

}  // namespace

UiEventSystem& UiEventSystem::Instance() {
  // The scene hook captures this and the input system is given its address, so the object is not
  // deleted at exit.
  static UiEventSystem* system = new UiEventSystem();  // lives for the process
  return *system;
}

UiEventSystem::UiEventSystem() {
  presses_.reserve(8);
  Input::Install();
  Input::AddReceiver(this, 0);
  // Presses and hover are dropped here without OnPointerUp, OnEndDrag or OnPointerExit being
  // called.
  Scene::AddHook(FramePhase::SceneUnloaded, [this](float) {
    presses_.clear();
    hover_.Reset();
  });
  UiRenderBridge::InstallOverlay([](DrawList& list, float, Vector2 windowSize) { Canvas::DrawAll(list, windowSize); });
}

UiPointerEvent UiEventSystem::ToCanvas(const PointerEventData& e) {
  Vector2 window = Input::screenSize();
  float s = CanvasScaler::ScaleFor(window);
  UiPointerEvent ev;
  ev.pointer = e;
  ev.position = CanvasScaler::WindowToCanvas(e.position, window);
  ev.pressPosition = CanvasScaler::WindowToCanvas(e.pressPosition, window);
  // A delta is not a point, so it is scaled and flipped without an origin shift: at scale 2, (10,
  // 6) becomes (5, -3).
  ev.delta = {e.delta.x / s, -e.delta.y / s};
  return ev;
}

UiEventSystem::Press* UiEventSystem::Find(int64_t pointerId) {
  // The result points into presses_, so adding or erasing a record invalidates it.
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool UiEventSystem::IsOver(Vector2 windowPosition) { return bool(Canvas::Raycast(windowPosition)); }

bool UiEventSystem::PointerDown(const PointerEventData& e) {
  Canvas::Hit hit = Canvas::Raycast(e.position);
  if (!hit) return false;
  // Ends a press left under the same id, which keeps at most one record per pointer for Find.
  Cancel(e.pointerId);
  Press p;
  p.pointerId = e.pointerId;
  p.hit = hit.object;
  p.press = FindHandler(hit.object, &UiPointerHandler::HandlesPress);
  // Stored before the handler is called, so the record already exists while OnPointerDown runs;
  // the local p is a separate copy.
  presses_.push_back(p);
  if (UiPointerHandler* h = AsHandler(p.press)) h->OnPointerDown(ToCanvas(e));
  return true;  // taken even without a handler: the element blocks the world
}

void UiEventSystem::PointerMove(const PointerEventData& e) {
  Press* p = Find(e.pointerId);
  if (!p) return;
  UiPointerEvent ev = ToCanvas(e);
  // Without a drag handler p->drag stays empty. Once it is set, a repeated dragStarted begins
  // nothing new.
  if (e.dragStarted && !p->drag) {
    if (GameObject* hit = p->hit.Get()) {
      if (Component* d = FindHandler(hit, &UiPointerHandler::HandlesDrag)) {
        p->drag = d;
        if (p->press.GetHandle() != p->drag.GetHandle()) {
          // The drag belongs to something else (a scroll view): the press ends without a click.
          if (UiPointerHandler* h = AsHandler(p->press)) h->OnPointerUp(ev);
          p->press.Reset();
          p->eligibleForClick = false;
        }
        if (UiPointerHandler* h = AsHandler(p->drag)) h->OnBeginDrag(ev);
      }
    }
  }
  // With both flags set, OnDrag follows OnBeginDrag in the same call.
  if (e.dragging)
    if (UiPointerHandler* h = AsHandler(p->drag)) h->OnDrag(ev);
}

void UiEventSystem::EndPress(Press& p, const UiPointerEvent& ev) {
  // After a drag took over, p.press is empty, so that handler gets no second OnPointerUp.
  if (UiPointerHandler* h = AsHandler(p.press)) h->OnPointerUp(ev);
  if (UiPointerHandler* h = AsHandler(p.drag)) h->OnEndDrag(ev);
}

void UiEventSystem::PointerUp(const PointerEventData& e) {
  Press* found = Find(e.pointerId);
  if (!found) return;
  // Copied and erased before handlers run, since they may change presses_.
  Press p = *found;
  std::erase_if(presses_, [&](const Press& q) { return q.pointerId == e.pointerId; });
  UiPointerEvent ev = ToCanvas(e);
  EndPress(p, ev);
  if (!p.eligibleForClick || !p.press) return;
  // A click needs the release over the same handler that took the press.
  Canvas::Hit over = Canvas::Raycast(e.position);
  Component* under = over ? FindHandler(over.object, &UiPointerHandler::HandlesPress) : nullptr;
  if (under && under == p.press.Get())
    if (UiPointerHandler* h = AsHandler(p.press)) h->OnPointerClick(ev);
}

bool UiEventSystem::Scroll(const PointerEventData& e) {
  Canvas::Hit hit = Canvas::Raycast(e.position);
  if (!hit) return false;
  if (Component* c = FindHandler(hit.object, &UiPointerHandler::HandlesScroll))
    if (auto* h = dynamic_cast<UiPointerHandler*>(c)) h->OnScroll(ToCanvas(e));
  return true;
}

void UiEventSystem::Hover(Vector2 windowPosition, bool) {
  Canvas::Hit hit = Canvas::Raycast(windowPosition);
  Component* now = hit ? FindHandler(hit.object, &UiPointerHandler::HandlesPress) : nullptr;
  // Moving from a button's label to its background resolves to the same component and sends
  // nothing.
  if (now == hover_.Get()) return;
  if (UiPointerHandler* h = AsHandler(hover_)) h->OnPointerExit();
  hover_ = now;
  if (UiPointerHandler* h = AsHandler(hover_)) h->OnPointerEnter();
}

void UiEventSystem::Cancel(int64_t pointerId) {
  Press* found = Find(pointerId);
  if (!found) return;
  Press p = *found;
  std::erase_if(presses_, [&](const Press& q) { return q.pointerId == pointerId; });
  // Apart from the id, a cancelled press reports default values, so handlers must not rely on its
  // position.
  UiPointerEvent ev;
  ev.pointer.pointerId = pointerId;
  EndPress(p, ev);
}

}  // namespace rc
