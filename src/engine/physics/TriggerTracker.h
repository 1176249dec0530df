#pragma once
// Remembers which colliders overlap and turns each physics step's overlaps into
// OnTriggerEnter2D / Stay2D / Exit2D calls on every component of both objects.
//
// One step's calls go out in a fixed order: first the exits, then the enters and stays, each
// sorted by the colliders' creation sequence and generation, never by address, so a seed and
// a history always give the same order. A pair belongs to one generation of each collider, so a
// collider switched off and on again between two steps ends its old pairs and starts new ones.
// Callbacks may enable, disable, create and destroy colliders; the world sees it at the next step.
// A pair's call, once begun, reaches both objects in full, even one destroyed by the first side.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace rc {

class Collider2D;
class Component;

class TriggerTracker {
 public:
  /// Starts collecting the overlaps found by a step.
  void BeginStep() { fresh_.clear(); }
  /// Records that `a` and `b` (both in the world) overlap after the step. Either order.
  void AddOverlap(const Collider2D& a, const Collider2D& b);
  /// Compares the collected overlaps with the last step's and makes the calls.
  /// Not reentrant: call it from the physics step only.
  void Dispatch();
  /// `c` is leaving for good: its remembered overlaps end now with an exit to both sides.
  /// Components being destroyed hear of it only when `includeDying` (they have not yet been
  /// told OnDestroy).
  void Forget(const Collider2D& c, bool includeDying);
  /// Drops everything remembered, without calls (the world was reset).
  void Clear();
  /// Objects may have been freed (a scene was unloaded): a dispatch under way stops.
  void Interrupt();
  /// Overlaps remembered now (entered and not yet exited).
  size_t activeCount() const;

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  enum class State : uint8_t { Pending, Active, Dead };
  struct Pair {
    Handle a, b;  // a has the smaller creation sequence
    uint64_t seqA = 0, seqB = 0;
    uint32_t genA = 0, genB = 0;
    State state = State::Pending;
    bool SameAs(const Pair& o) const { return seqA == o.seqA && genA == o.genA && seqB == o.seqB && genB == o.genB; }
    bool Before(const Pair& o) const;
  };

  static Collider2D* Live(Handle h, uint32_t generation);
  static Collider2D* Existing(Handle h);
  void Deliver(Kind kind, const Pair& p, bool includeDying);
  void DeliverTo(Kind kind, Collider2D& self, Collider2D& other, bool includeDying);

  std::vector<Pair> pairs_;  // sorted: what the last dispatch left overlapping
  std::vector<Pair> fresh_;  // this step's overlaps, then (swapped) the new `pairs_`
  std::vector<Pair> exits_;
  uint64_t epoch_ = 0;  // bumped by Clear and Interrupt: a dispatch under way stops
  bool dispatching_ = false;
};

}  // namespace rc
