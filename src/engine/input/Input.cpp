/*
 * Turns queued platform events into mouse, touch and key state that the game polls, and routes
 * left-button and finger presses to registered receivers. RunFrame, hooked to the scene's input
 * phase, clears the last frame's edges, calls the feeder, drains the queue and handles the events
 * in order, then copies the touches for GetTouch and sends Hover. A press is offered to receivers
 * in priority order, and the first to accept it owns that pointer's moves and release until it is
 * lifted or cancelled. Everything shares one static State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputQueue.h"

namespace rc {

namespace {

struct ButtonState {
  bool held = false, down = false, up = false;
};

struct KeyState {
  std::string name;
  bool held = false, down = false, up = false;
};

// A tap that starts and ends within one frame lives here for two: it shows Began in the first,
// Ended in the second, and is erased as the third begins.
struct TouchState {
  Touch touch;
  bool beganThisFrame = false;
  bool endPending = false;  // lifted in the frame it began: reported Ended next frame
};

// One pointer being routed: where it was pressed and which layer took it.
struct PointerSlot {
  int64_t id = 0;
  bool active = false;
  // Holds until the next frame begins, so PointerOverUI still counts a press that was lifted this
  // frame.
  bool releasedThisFrame = false;
  PointerReceiver* owner = nullptr;
  Vector2 pressPosition{}, lastPosition{};
  bool dragging = false;
};

struct ReceiverEntry {
  // Not owned. Routing calls this raw pointer, so a receiver must go through RemoveReceiver before
  // it is destroyed.
  PointerReceiver* receiver;
  int priority;
};

struct State {
  bool installed = false;
  ButtonState mouse[3];
  Vector2 mousePosition{}, mouseDelta{}, scroll{};
  bool mousePresent = false;
  // The platform repeats its first finger as the pointer; while that finger is down its pointer
  // events only move the game's mouse, since the finger itself is routed as a touch.
  int64_t mirroredFinger = 0;
  bool hasMirroredFinger = false;
  std::vector<TouchState> touches;
  std::vector<Touch> visibleTouches;  // what GetTouch reads this frame
  std::vector<KeyState> keys;
  std::vector<PointerSlot> pointers;
  std::vector<ReceiverEntry> receivers;
  std::vector<InputEvent> events;
  std::function<void()> feeder;
};

// Built on first use, so a receiver added during static initialisation already finds it ready.
State& S() {
  static State s;
  return s;
}

// Ignores letter case. The casts to unsigned char are needed because std::tolower is undefined for
// negative char values.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const KeyState* FindKey(std::string_view name) {
  for (const KeyState& k : S().keys)
    if (SameKey(k.name, name)) return &k;
  return nullptr;
}

// Adds a key on its first event. Entries then stay until ResetForTests, so the list grows only
// with the number of distinct names.
KeyState& KeyFor(std::string_view name) {
  for (KeyState& k : S().keys)
    if (SameKey(k.name, name)) return k;
  S().keys.push_back({std::string(name)});
  return S().keys.back();
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game uses 0 left, 1 right, 2 middle.
int GameButton(int sdlButton) {
  switch (sdlButton) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    default: return -1;
  }
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

// Reuses an inactive slot with the same id, so an id never has two slots.
PointerSlot& SlotFor(int64_t id) {
  for (PointerSlot& p : S().pointers)
    if (p.id == id) return p;
  S().pointers.push_back({});
  S().pointers.back().id = id;
  return S().pointers.back();
}

PointerSlot* ActiveSlot(int64_t id) {
  for (PointerSlot& p : S().pointers)
    if (p.id == id && p.active) return &p;
  return nullptr;
}

// The delta is measured from slot.lastPosition, so RouteMove has to build its event before it
// updates that field.
PointerEventData EventFor(const PointerSlot& slot, Vector2 position) {
  PointerEventData e;
  e.pointerId = slot.id;
  e.position = position;
  e.delta = position - slot.lastPosition;
  e.pressPosition = slot.pressPosition;
  e.dragging = slot.dragging;
  return e;
}

void RoutePress(int64_t id, Vector2 position) {
  PointerSlot& slot = SlotFor(id);
  if (slot.active && slot.owner) slot.owner->Cancel(id);  // a press we never saw released
  slot.active = true;
  slot.releasedThisFrame = false;
  slot.owner = nullptr;
  slot.pressPosition = slot.lastPosition = position;
  slot.dragging = false;
  PointerEventData e = EventFor(slot, position);
  // The first receiver to return true wins and the rest never see the press. If none accepts, the
  // slot stays active without an owner: its moves are tracked but delivered to nobody.
  for (const ReceiverEntry& r : S().receivers)
    if (r.receiver->PointerDown(e)) { slot.owner = r.receiver; break; }
}

void RouteMove(int64_t id, Vector2 position) {
  PointerSlot* slot = ActiveSlot(id);
  if (!slot || position == slot->lastPosition) return;
  PointerEventData e = EventFor(*slot, position);
  // dragStarted is set only on the move that first passes the threshold; dragging then stays true
  // until the next press, so PointerUp can still tell a drag from a click. With a threshold of 10,
  // moving 8 away is no drag and moving 11 away starts one.
  if (!slot->dragging && Vector2::Distance(position, slot->pressPosition) > Input::dragThreshold()) {
    slot->dragging = e.dragging = e.dragStarted = true;
  }
  slot->lastPosition = position;
  if (slot->owner) slot->owner->PointerMove(e);
}

void RouteRelease(int64_t id, Vector2 position) {
  RouteMove(id, position);  // deliver where it ended before the release itself
  PointerSlot* slot = ActiveSlot(id);
  if (!slot) return;
  // Cleared before PointerUp is called, so a receiver that removes itself inside that callback
  // does not get a Cancel as well.
  slot->active = false;
  slot->releasedThisFrame = true;
  PointerEventData e = EventFor(*slot, position);
  if (slot->owner) slot->owner->PointerUp(e);
}

void RouteScroll(Vector2 position, Vector2 amount) {
  PointerEventData e;
  e.position = position;
  e.scrollDelta = amount;
  for (const ReceiverEntry& r : S().receivers)
    if (r.receiver->Scroll(e)) break;
}

// Skips fingers that have lifted, including those whose Ended is still pending, so an id reused
// within the frame starts a new touch instead of reviving the old one.
TouchState* FindTouch(int64_t id) {
  for (TouchState& t : S().touches)
    if (t.touch.fingerId == id && t.touch.phase != TouchPhase::Ended && !t.endPending) return &t;
  return nullptr;
}

// Edges are set only on a real change, and both can be true together: a click pressed and released
// between two frames leaves down and up set with held false.
void MouseButtonChange(int button, bool down) {
  if (!ValidButton(button)) return;
  ButtonState& b = S().mouse[button];
  if (down) {
    if (!b.held) b.down = true;
    b.held = true;
  } else {
    if (b.held) b.up = true;
    b.held = false;
  }
}

void ProcessTouch(const InputEvent& ev) {
  State& s = S();
  Vector2 p{ev.x, ev.y};
  switch (ev.kind) {
    case InputEventKind::TouchDown: {
      if (FindTouch(ev.fingerId)) RouteRelease(ev.fingerId, p);  // a lost lift: close it first
      TouchState t;
      t.touch = {ev.fingerId, p, {}, TouchPhase::Began};
      t.beganThisFrame = true;
      s.touches.push_back(t);
      RoutePress(ev.fingerId, p);
      break;
    }
    case InputEventKind::TouchMove: {
      TouchState* t = FindTouch(ev.fingerId);
      if (!t) return;
      // Deltas add up over the frame's events: moves from x 0 to 5 to 12 report 12, not 7.
      t->touch.deltaPosition += p - t->touch.position;
      t->touch.position = p;
      // Began outranks Moved, so a finger that lands and moves in one frame still reports Began,
      // at its newest position.
      if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      RouteMove(ev.fingerId, p);
      break;
    }
    case InputEventKind::TouchUp: {
      TouchState* t = FindTouch(ev.fingerId);
      if (!t) return;
      t->touch.deltaPosition += p - t->touch.position;
      t->touch.position = p;
      if (t->beganThisFrame) t->endPending = true;  // let the game see Began first
      else t->touch.phase = TouchPhase::Ended;
      RouteRelease(ev.fingerId, p);
      break;
    }
    default: break;
  }
}

void ProcessEvent(const InputEvent& ev) {
  State& s = S();
  Vector2 p{ev.x, ev.y};
  switch (ev.kind) {
    case InputEventKind::PointerDown: {
      // The pointer copy of a finger that just went down (see InputEvent): mouse state only.
      bool mirror = ev.fingerId != 0 && FindTouch(ev.fingerId);
      // This depends on the finger's TouchDown coming earlier in the queue; a copy handled before
      // it would count as a real mouse button.
      if (mirror) {
        s.hasMirroredFinger = true;
        s.mirroredFinger = ev.fingerId;
      }
      s.mouseDelta += p - s.mousePosition;
      s.mousePosition = p;
      // A mirrored finger acts as the left button whatever button the event carries. An unknown
      // button maps to -1, which MouseButtonChange ignores.
      int b = mirror ? 0 : GameButton(ev.button);
      MouseButtonChange(b, true);
      // Leaves before mousePresent is set, so this copy of a finger does not switch on Hover
      // calls.
      if (mirror) break;
      s.mousePresent = true;
      // Receivers are offered only the left button; right and middle appear only in the polled
      // state.
      if (b == 0) RoutePress(PointerEventData::kMouse, p);
      break;
    }
    case InputEventKind::PointerMove: {
      bool mirror = s.hasMirroredFinger && ev.fingerId == s.mirroredFinger;
      s.mouseDelta += p - s.mousePosition;
      s.mousePosition = p;
      if (mirror) break;
      s.mousePresent = true;
      RouteMove(PointerEventData::kMouse, p);
      break;
    }
    case InputEventKind::PointerUp: {
      bool mirror = s.hasMirroredFinger && ev.fingerId == s.mirroredFinger;
      s.mouseDelta += p - s.mousePosition;
      s.mousePosition = p;
      int b = mirror ? 0 : GameButton(ev.button);
      MouseButtonChange(b, false);
      if (mirror) {
        // Mirroring ends here and not at TouchUp, so a pointer copy that arrives after the
        // finger's own lift is still recognised.
        s.hasMirroredFinger = false;
        break;
      }
      s.mousePresent = true;
      if (b == 0) RouteRelease(PointerEventData::kMouse, p);
      break;
    }
    case InputEventKind::Wheel:
      s.scroll += Vector2{ev.x, ev.y};
      // The event's x and y hold the scroll amount, so the last known mouse position decides where
      // it lands.
      RouteScroll(s.mousePosition, {ev.x, ev.y});
      break;
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
      ProcessTouch(ev);
      break;
    case InputEventKind::KeyDown: {
      if (ev.key.empty()) break;
      KeyState& k = KeyFor(ev.key);
      if (!k.held) k.down = true;  // auto-repeat is not a new press
      k.held = true;
      break;
    }
    case InputEventKind::KeyUp: {
      if (ev.key.empty()) break;
      KeyState& k = KeyFor(ev.key);
      if (k.held) k.up = true;
      k.held = false;
      break;
    }
    case InputEventKind::WindowResized:
      break;  // the size itself comes from InputQueue::SetScreen
    case InputEventKind::AppPaused:
    case InputEventKind::AppResumed:
      AppLifecycle::SetPaused(ev.kind == InputEventKind::AppPaused);
      break;
  }
}

// What was only true for the last frame stops being true.
void ClearFrameFlags() {
  State& s = S();
  for (ButtonState& b : s.mouse) b.down = b.up = false;
  s.mouseDelta = s.scroll = {};
  for (KeyState& k : s.keys) k.down = k.up = false;
  // Erasing comes before the loop below, which turns pending lifts into Ended; in the other order
  // those touches would vanish before the game saw that phase.
  std::erase_if(s.touches, [](const TouchState& t) { return t.touch.phase == TouchPhase::Ended; });
  for (TouchState& t : s.touches) {
    t.beganThisFrame = false;
    t.touch.deltaPosition = {};
    if (t.endPending) {
      t.endPending = false;
      t.touch.phase = TouchPhase::Ended;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  for (PointerSlot& p : s.pointers) {
    // A slot pressed again in the frame of its release had the flag cleared by RoutePress, so it
    // keeps its new owner.
    if (p.releasedThisFrame) p.owner = nullptr;
    p.releasedThisFrame = false;
  }
}

}  // namespace

void Input::Install() {
  State& s = S();
  // A second pair of hooks would run input twice a frame, and the second pass would wipe the edges
  // set by the first.
  if (s.installed) return;
  s.installed = true;
  s.touches.reserve(16);
  s.visibleTouches.reserve(16);
  s.pointers.reserve(16);
  s.events.reserve(64);
  Scene::AddHook(FramePhase::Input, [](float) { RunFrame(); });
  Scene::AddHook(FramePhase::SceneUnloaded, [](float) { CancelPointers(); });
}

void Input::RunFrame() {
  State& s = S();
  ClearFrameFlags();
  // Runs before the drain, so events it queues count in this same frame.
  if (s.feeder) s.feeder();
  s.events.clear();
  InputQueue::Drain(s.events);
  for (const InputEvent& ev : s.events) ProcessEvent(ev);
  // GetTouch hands out references into this copy, so they hold at most until the next frame's
  // input.
  s.visibleTouches.clear();
  for (const TouchState& t : s.touches) s.visibleTouches.push_back(t.touch);
  if (s.mousePresent)
    for (const ReceiverEntry& r : s.receivers) r.receiver->Hover(s.mousePosition, s.mouse[0].held);
}

// Sends Cancel in place of PointerUp for held presses. Button, key and touch state is left alone:
// a finger still down keeps showing in GetTouch, but its later moves reach no receiver until it
// presses again.
void Input::CancelPointers() {
  for (PointerSlot& p : S().pointers) {
    if ((p.active || p.releasedThisFrame) && p.owner) p.owner->Cancel(p.id);
    p.active = p.releasedThisFrame = false;
    p.owner = nullptr;
  }
}

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouse[button].down; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouse[button].held; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouse[button].up; }
Vector2 Input::mousePosition() { return S().mousePosition; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }

// Includes fingers lifted this frame, whose Ended phase still has to be readable.
int Input::touchCount() { return int(S().visibleTouches.size()); }

const Touch& Input::GetTouch(int index) {
  const auto& touches = S().visibleTouches;
  if (index >= 0 && index < int(touches.size())) return touches[size_t(index)];
  static const Touch none{0, {}, {}, TouchPhase::Ended};
  Log::WarnOnce("Input::GetTouch", "Input::GetTouch(" + std::to_string(index) + ") asked for a finger that is not there (" +
                                       std::to_string(touches.size()) + " down)");
  return none;
}

// A key without any event so far has no entry and reads as false.
bool Input::GetKeyDown(std::string_view key) {
  const KeyState* k = FindKey(key);
  return k && k->down;
}
bool Input::GetKey(std::string_view key) {
  const KeyState* k = FindKey(key);
  return k && k->held;
}
bool Input::GetKeyUp(std::string_view key) {
  const KeyState* k = FindKey(key);
  return k && k->up;
}
bool Input::anyKeyDown() {
  for (const KeyState& k : S().keys)
    if (k.down) return true;
  return false;
}

namespace {
bool ScreenKnown() { return InputQueue::ScreenWidth() > 0 && InputQueue::ScreenHeight() > 0; }
}  // namespace

// Both sides fall back together, so a known width of 800 with no height gives 1920 by 1080 and not
// 800 by 1080.
int Input::screenWidth() { return ScreenKnown() ? InputQueue::ScreenWidth() : 1920; }
int Input::screenHeight() { return ScreenKnown() ? InputQueue::ScreenHeight() : 1080; }
float Input::dpi() { return InputQueue::Dpi() > 0.f ? InputQueue::Dpi() : 96.f; }
// Grows with density but never drops below 10: 96 dpi gives 10, 240 gives 25, and 72 still gives
// 10.
float Input::dragThreshold() { return 10.f * std::max(1.f, dpi() / 96.f); }

// A press owned by an interface receiver counts even after it slides off it. Otherwise the mouse
// and each visible touch are tested against the interface receivers.
bool Input::PointerOverUI() {
  State& s = S();
  for (const PointerSlot& p : s.pointers)
    if ((p.active || p.releasedThisFrame) && p.owner && p.owner->IsInterface()) return true;
  for (const ReceiverEntry& r : s.receivers) {
    if (!r.receiver->IsInterface()) continue;
    if (s.mousePresent && r.receiver->IsOver(s.mousePosition)) return true;
    for (const Touch& t : s.visibleTouches)
      if (r.receiver->IsOver(t.position)) return true;
  }
  return false;
}

void Input::AddReceiver(PointerReceiver* receiver, int priority) {
  auto& list = S().receivers;
  // Adding a receiver again changes nothing, so it keeps its first priority.
  for (const ReceiverEntry& r : list)
    if (r.receiver == receiver) return;
  // Lower numbers are asked first, and ties keep the order of registration: adding 5 to 0, 5, 10
  // puts the new entry third.
  auto at = std::upper_bound(list.begin(), list.end(), priority,
                             [](int p, const ReceiverEntry& r) { return p < r.priority; });
  list.insert(at, {receiver, priority});
}

void Input::RemoveReceiver(PointerReceiver* receiver) {
  for (PointerSlot& p : S().pointers)
    if (p.owner == receiver) {
      // A press released this frame already had its PointerUp, so only a held one is cancelled.
      if (p.active) receiver->Cancel(p.id);
      p.active = p.releasedThisFrame = false;
      p.owner = nullptr;
    }
  std::erase_if(S().receivers, [&](const ReceiverEntry& r) { return r.receiver == receiver; });
}

void Input::SetFeeder(std::function<void()> feeder) { S().feeder = std::move(feeder); }

void Input::ResetForTests() {
  // Has to come before the slots are cleared, while they still know which owners to notify.
  // Receivers and the installed flag survive the reset.
  CancelPointers();
  State& s = S();
  for (ButtonState& b : s.mouse) b = {};
  s.mousePosition = s.mouseDelta = s.scroll = {};
  s.mousePresent = s.hasMirroredFinger = false;
  s.touches.clear();
  s.visibleTouches.clear();
  s.keys.clear();
  s.pointers.clear();
  s.feeder = nullptr;
  s.events.clear();
  // Empties the queue into the scratch list and drops it, so events from before the reset do not
  // reach the next frame.
  InputQueue::Drain(s.events);
  s.events.clear();
  InputQueue::SetScreen(1920, 1080, 96.f);  // the screen of a run without a window
}

}  // namespace rc
