/*
 * Finds the world target under a press and delivers that pointer's drags, release or click to it.
 * The single instance adds itself to Input as a receiver when first used, and targets register and
 * unregister themselves. A press stores the pointer's id with its target; later moves and the
 * release look up that entry instead of testing again what lies underneath, and the release or a
 * cancel removes it.
 */
#include "engine/input/PointerTargetSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"

namespace rc {

PointerTargetSystem& PointerTargetSystem::Instance() {
  static PointerTargetSystem* system = new PointerTargetSystem();  // lives for the process
  return *system;
}

PointerTargetSystem::PointerTargetSystem() {
  targets_.reserve(64);
  presses_.reserve(8);
  UseMainCamera();
  Input::Install();
  Input::AddReceiver(this, 100);
}

void PointerTargetSystem::UseMainCamera() {
  screenToWorld = [](Vector2 pixels) -> std::optional<Vector2> {
    if (Camera* cam = Camera::main()) return cam->ScreenToWorld(pixels);
    return std::nullopt;  // no camera, no world to tap
  };
}

void PointerTargetSystem::Register(PointerTarget* t) {
  if (std::find(targets_.begin(), targets_.end(), t) == targets_.end()) targets_.push_back(t);
}

void PointerTargetSystem::Unregister(PointerTarget* t) { std::erase(targets_, t); }

PointerTarget* PointerTargetSystem::TargetAt(Vector2 windowPixels) {
  if (!screenToWorld) return nullptr;
  std::optional<Vector2> world = screenToWorld(windowPixels);
  if (!world) return nullptr;
  PointerTarget* best = nullptr;
  float bestDistance = 0.f;
  for (PointerTarget* t : targets_) {
    if (!t->isActiveAndEnabled() || !t->Contains(*world)) continue;
    float d = (t->Center() - *world).SqrMagnitude();
    // Priority 1 at distance 3 beats priority 0 at distance 0. With equal priorities the smaller
    // squared distance wins, and an exact tie keeps the target registered earlier.
    if (!best || t->priority > best->priority || (t->priority == best->priority && d < bestDistance)) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

PointerTargetSystem::Press* PointerTargetSystem::FindPress(int64_t pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool PointerTargetSystem::IsOver(Vector2 windowPosition) { return TargetAt(windowPosition) != nullptr; }

bool PointerTargetSystem::PointerDown(const PointerEventData& e) {
  PointerTarget* t = TargetAt(e.position);
  if (!t) return false;
  // Clears any entry left from an earlier press with this id, so FindPress has one match at most.
  Cancel(e.pointerId);
  presses_.push_back({e.pointerId, Ref<PointerTarget>(t)});
  t->onPointerDown.Raise(e);
  return true;
}

void PointerTargetSystem::PointerMove(const PointerEventData& e) {
  Press* p = FindPress(e.pointerId);
  if (!p || !e.dragging) return;
  if (PointerTarget* t = p->target.Get()) t->onDrag.Raise(e);
}

void PointerTargetSystem::PointerUp(const PointerEventData& e) {
  Press* p = FindPress(e.pointerId);
  if (!p) return;
  // Copied because Cancel erases the entry `p` points to. Erasing before the events are raised
  // also lets a handler change the press list without harm to this call.
  Ref<PointerTarget> target = p->target;
  Cancel(e.pointerId);
  PointerTarget* t = target.Get();
  if (!t) return;
  if (e.dragging) {
    t->onEndDrag.Raise(e);
  } else if (TargetAt(e.position) == t) {
    t->onPointerClick.Raise(e);
  }
}

void PointerTargetSystem::Cancel(int64_t pointerId) {
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
}

}  // namespace rc
