/*
 * Keeps tweens in two lists and steps them once per tween phase. Add puts a new tween in pending;
 * Update moves pending into active, advances each one on its own clock, then erases those that are
 * over. Killing only marks a tween, so the lists keep their elements until a sweep. The first Add
 * registers the frame hooks, while the queries and Kill calls use the lists without registering
 * anything.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rc {

struct Tweens::List {
  std::vector<std::unique_ptr<Tween>> active;
  std::vector<std::unique_ptr<Tween>> pending;  // join `active` at the start of the next tween phase
  TweenId nextId = 1;
  bool updating = false;
};

Tweens::List& Tweens::State(bool hookUp) {
  static List list;
  static bool hooked = false;
  if (hookUp && !hooked) {
    hooked = true;
    Scene::AddHook(FramePhase::Tweens, [](float) { Tweens::Update(); });
    Scene::AddHook(FramePhase::SceneUnloaded, [](float) { Tweens::OnSceneUnloaded(); });
  }
  return list;
}

Tween& Tweens::Add(std::unique_ptr<TweenChannel> channel, float duration) {
  List& l = State();
  // Ids start at 1 and count up. The tween lives on the heap, so the returned reference survives
  // growth of pending and the move into active, and dies when a sweep erases the tween.
  l.pending.push_back(std::make_unique<Tween>(l.nextId++, std::move(channel), duration));
  return *l.pending.back();
}

void Tweens::Update() {
  List& l = State();
  if (!l.pending.empty()) {
    // Joining before the loop fixes who runs this frame: a tween added by a callback lands in the
    // emptied pending list and waits for the next Update.
    l.active.insert(l.active.end(), std::make_move_iterator(l.pending.begin()), std::make_move_iterator(l.pending.end()));
    l.pending.clear();
  }
  const double gameDt = Time::deltaTime(), realDt = Time::unscaledDeltaTime();
  l.updating = true;
  // Callbacks may add tweens (to `pending`) or kill them (a flag): `active` keeps its size.
  for (size_t i = 0; i < l.active.size(); ++i) {
    Tween& t = *l.active[i];
    t.Advance(t.realtime() ? realDt : gameDt);
  }
  l.updating = false;
  // Erasing waits for the loop to end, because doing it inside would shift the indices and could
  // destroy the tween whose callback is running.
  std::erase_if(l.active, [](const std::unique_ptr<Tween>& t) { return t->IsOver(); });
}

void Tweens::OnSceneUnloaded() {
  // Tweens without a target may capture anything of the old scene: end them with it.
  // Tweens of objects kept across the load carry on.
  List& l = State();
  for (auto* list : {&l.active, &l.pending})
    for (auto& t : *list)
      if (!t->HasTarget() || !t->TargetAlive()) t->Kill(false);
  // While Update is on the stack, erasing here would shift active under its index. Marked tweens
  // in pending stay until the next Update has moved them over.
  if (l.updating) return;  // the tween phase sweeps them
  for (auto* list : {&l.active, &l.pending})
    std::erase_if(*list, [](const std::unique_ptr<Tween>& t) { return t->IsOver(); });
}

Tween& Tweens::CountUp(int from, int to, float duration, std::function<void(int)> setter) {
  // The getter returns the fixed `from`, and its int result selects the integer channel: from 0 to
  // 10, progress 0.26 gives 2.6 and passes 3, then 0.34 gives 3.4, again 3, so the setter is not
  // called. An empty setter is skipped.
  return To([from] { return from; }, [setter = std::move(setter)](int v) { if (setter) setter(v); }, to, duration);
}

// ---- transform helpers ---------------------------------------------------------------------

Tween& Tweens::Move(Transform& t, Vector3 to, float duration) {
  // The lambdas hold the transform by reference, so the target is what keeps them from running
  // after the object is destroyed. The other transform helpers rely on the same tie.
  return To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::MoveX(Transform& t, float to, float duration) {
  return To([&t] { return t.position().x; },
            [&t](float x) {
              // Reads the position afresh on each write so that only x changes; a MoveY running at
              // the same time keeps its y.
              Vector3 p = t.position();
              p.x = x;
              t.SetPosition(p);
            },
            to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::MoveY(Transform& t, float to, float duration) {
  return To([&t] { return t.position().y; },
            [&t](float y) {
              Vector3 p = t.position();
              p.y = y;
              t.SetPosition(p);
            },
            to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
  return To([&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; }, to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::LocalMoveX(Transform& t, float to, float duration) {
  return To([&t] { return t.localPosition.x; }, [&t](float x) { t.localPosition.x = x; }, to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::LocalMoveY(Transform& t, float to, float duration) {
  return To([&t] { return t.localPosition.y; }, [&t](float y) { t.localPosition.y = y; }, to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::Scale(Transform& t, Vector3 to, float duration) {
  return To([&t] { return t.localScale; }, [&t](Vector3 s) { t.localScale = s; }, to, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

// Interpolates the raw angle without looking for the shorter way: a start of 350 and an end of 10
// pass through 180 at half progress.
Tween& Tweens::Rotate(Transform& t, float toDegrees, float duration) {
  return To([&t] { return t.rotation(); }, [&t](float r) { t.SetRotation(r); }, toDegrees, duration)
      .SetTarget(&t.gameObject());
}

Tween& Tweens::LocalRotate(Transform& t, float toDegrees, float duration) {
  return To([&t] { return t.localRotation; }, [&t](float r) { t.localRotation = r; }, toDegrees, duration)
      .SetTarget(&t.gameObject());
}

// ---- ending tweens ---------------------------------------------------------------------------

int Tweens::KillMatching(Handle object, bool complete) {
  List& l = State(false);
  int n = 0;
  // Indices, not iterators: a completion callback may add tweens to `pending`.
  for (auto* list : {&l.active, &l.pending})
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      // Ended tweens can still be waiting for the sweep; skipping them limits the count to those
      // this call ends.
      if (t.IsOver() || !t.Targets(object)) continue;
      t.Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::Kill(const GameObject* target, bool complete) {
  return target ? KillMatching(target->GetHandle(), complete) : 0;
}

int Tweens::Kill(const Component* target, bool complete) {
  return target ? KillMatching(target->GetHandle(), complete) : 0;
}

bool Tweens::Kill(TweenId id, bool complete) {
  List& l = State(false);
  for (auto* list : {&l.active, &l.pending})
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.id() != id || t.IsOver()) continue;
      t.Kill(complete);
      return true;
    }
  return false;
}

void Tweens::KillAll(bool complete) {
  List& l = State(false);
  for (auto* list : {&l.active, &l.pending})
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->Kill(complete);
}

// A tween whose object was destroyed reads as inactive even before Update has dropped it.
bool Tweens::IsActive(TweenId id) {
  List& l = State(false);
  for (auto* list : {&l.active, &l.pending})
    for (auto& t : *list)
      if (t->id() == id) return !t->IsOver() && t->TargetAlive();
  return false;
}

bool Tweens::IsTweening(const GameObject* target) {
  if (!target) return false;
  List& l = State(false);
  for (auto* list : {&l.active, &l.pending})
    for (auto& t : *list)
      if (!t->IsOver() && t->Targets(target->GetHandle())) return true;
  return false;
}

size_t Tweens::ActiveCount() {
  List& l = State(false);
  size_t n = 0;
  for (auto* list : {&l.active, &l.pending})
    for (auto& t : *list)
      if (!t->IsOver() && t->TargetAlive()) ++n;
  return n;
}

}  // namespace rc
