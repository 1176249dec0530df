#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace rc {

bool TriggerTracker::Pair::Before(const Pair& o) const {
  if (seqA != o.seqA) return seqA < o.seqA;
  if (genA != o.genA) return genA < o.genA;
  if (seqB != o.seqB) return seqB < o.seqB;
  return genB < o.genB;
}

void TriggerTracker::AddOverlap(const Collider2D& a, const Collider2D& b) {
  const Collider2D* lo = &a;
  const Collider2D* hi = &b;
  if (hi->creationSequence() < lo->creationSequence()) std::swap(lo, hi);
  Pair p;
  p.a = lo->GetHandle();
  p.b = hi->GetHandle();
  p.seqA = lo->creationSequence();
  p.seqB = hi->creationSequence();
  p.genA = lo->generation();
  p.genB = hi->generation();
  fresh_.push_back(p);
}

Collider2D* TriggerTracker::Existing(Handle h) { return static_cast<Collider2D*>(Object::Resolve(h)); }

Collider2D* TriggerTracker::Live(Handle h, uint32_t generation) {
  Collider2D* c = Existing(h);
  return c && c->isInWorld() && c->generation() == generation ? c : nullptr;
}

void TriggerTracker::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  auto before = [](const Pair& x, const Pair& y) { return x.Before(y); };
  std::sort(fresh_.begin(), fresh_.end(), before);
  fresh_.erase(std::unique(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
               fresh_.end());

  // Walk last step's pairs and this step's side by side (both sorted).
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < fresh_.size()) {
    if (j == fresh_.size() || (i < pairs_.size() && pairs_[i].Before(fresh_[j]))) {
      if (pairs_[i].state == State::Active) exits_.push_back(pairs_[i]);
      ++i;
    } else if (i == pairs_.size() || fresh_[j].Before(pairs_[i])) {
      fresh_[j].state = State::Pending;
      ++j;
    } else {
      fresh_[j].state = pairs_[i].state == State::Active ? State::Active : State::Pending;
      ++i;
      ++j;
    }
  }
  pairs_.swap(fresh_);

  const uint64_t epoch = epoch_;
  for (size_t k = 0; k < exits_.size() && epoch == epoch_; ++k) Deliver(Kind::Exit, exits_[k], true);
  for (size_t k = 0; k < pairs_.size() && epoch == epoch_; ++k) {
    Pair p = pairs_[k];
    if (p.state == State::Dead) continue;  // ended by a collider destroyed earlier in this dispatch
    bool live = Live(p.a, p.genA) && Live(p.b, p.genB);
    if (p.state == State::Pending) {
      // Switched off or destroyed by an earlier callback before its enter went out: it never began.
      if (!live) { pairs_[k].state = State::Dead; continue; }
      pairs_[k].state = State::Active;  // before the calls, so a destruction inside them sends its exit
      Deliver(Kind::Enter, p, true);
    } else if (live) {
      Deliver(Kind::Stay, p, true);
    }
  }
  if (epoch == epoch_) std::erase_if(pairs_, [](const Pair& p) { return p.state == State::Dead; });
  dispatching_ = false;
}

void TriggerTracker::Forget(const Collider2D& c, bool includeDying) {
  const Handle h = c.GetHandle();
  std::vector<Pair> ending;  // empty, so free, unless the collider still overlapped something
  for (Pair& p : pairs_) {
    if (p.state == State::Dead || !(p.a == h || p.b == h)) continue;
    if (p.state == State::Active) ending.push_back(p);
    p.state = State::Dead;
  }
  if (!dispatching_) std::erase_if(pairs_, [](const Pair& p) { return p.state == State::Dead; });
  for (const Pair& p : ending) Deliver(Kind::Exit, p, includeDying);
}

void TriggerTracker::Clear() {
  pairs_.clear();
  fresh_.clear();
  exits_.clear();
  ++epoch_;
}

void TriggerTracker::Interrupt() { ++epoch_; }

size_t TriggerTracker::activeCount() const {
  return size_t(std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.state == State::Active; }));
}

void TriggerTracker::Deliver(Kind kind, const Pair& p, bool includeDying) {
  Collider2D* a = Existing(p.a);
  Collider2D* b = Existing(p.b);
  if (!a || !b) return;
  const uint64_t epoch = epoch_;
  DeliverTo(kind, *a, *b, includeDying);
  if (epoch == epoch_) DeliverTo(kind, *b, *a, includeDying);
}

void TriggerTracker::DeliverTo(Kind kind, Collider2D& self, Collider2D& other, bool includeDying) {
  // Walk by index over the live list: a callback may add components (they wait for the next
  // step), and destruction waits for the end of the frame. Only a scene cleared from inside a
  // callback frees objects now, and that bumps the epoch.
  const auto& comps = self.gameObject().components();
  const size_t count = comps.size();
  const uint64_t epoch = epoch_;
  const uint8_t hook = kind == Kind::Enter ? kHookTriggerEnter : kind == Kind::Stay ? kHookTriggerStay : kHookTriggerExit;
  for (size_t i = 0; i < count && i < comps.size(); ++i) {
    Component* comp = comps[i].get();
    if (!(comp->hooks() & hook)) continue;
    if (!includeDying && comp->IsDestroying()) continue;
    switch (kind) {
      case Kind::Enter: comp->OnTriggerEnter2D(other); break;
      case Kind::Stay: comp->OnTriggerStay2D(other); break;
      case Kind::Exit: comp->OnTriggerExit2D(other); break;
    }
    if (epoch != epoch_) return;
  }
}

}  // namespace rc
