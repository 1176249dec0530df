#pragma once
// Base of every 2D collider: an outline on its object that the physics world overlaps with
// others, reporting enter/stay/exit to every component of both objects after each step.
//
// A collider joins the body of the nearest enabled Rigidbody2D on its object or a parent;
// without one it is a static body of its own that follows its transform. Its world size
// follows the object's lossy scale. Every collider is a sensor: nothing in the battle pushes
// anything else, and every overlap is reported through the OnTrigger*2D hooks, whatever
// `isTrigger` says (the flag is kept for game code that asks what it touched).
//
// Switch it off with SetEnabled(false) (or deactivate its object): the other side, and this
// object, get OnTriggerExit2D at the next step. Each enabling is a new generation, so turning it
// off and on again, even within one frame, reports a fresh exit and enter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBodyLink.h"

namespace rc {

class Rigidbody2D;
class PhysicsWorld;
class TriggerTracker;

class Collider2D : public Component {
 public:
  /// Centre of the outline relative to the object, in the object's local units (scaled with it).
  Vector2 offset{};
  /// Marks the collider as a trigger for game code; overlaps are reported either way.
  bool isTrigger = false;

  /// The rigidbody whose body this collider is part of, or nullptr for a collider standing on
  /// its own static body (or one that is not enabled). Valid until the next step.
  Rigidbody2D* attachedRigidbody() const { return rt_.rigidbody; }
  /// True while the collider is enabled, active and in the physics world.
  bool isInWorld() const { return rt_.registered && !IsDestroying(); }

  /// The outline in the object's own frame (centred on `offset`, not yet turned), for an object
  /// whose lossy scale is `scale`. Bad sizes (negative, not a number) read as small positive ones.
  virtual ColliderShape LocalShape(Vector2 scale) const = 0;
  /// The outline in world space at the transform's current pose.
  ColliderShape WorldShape() const;

  /// Order of creation among colliders (copies count as new ones): the key that keeps the order
  /// of trigger callbacks the same from run to run.
  uint64_t creationSequence() const { return rt_.sequence; }
  /// Bumped on every enabling: an overlap belongs to one generation of each side.
  uint32_t generation() const { return rt_.generation; }

  /// Overriding classes must call these.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  /// A length for an outline: negative reads as its size, zero or tiny as the smallest
  /// outline the world builds, not-a-number or infinite as that too (with a warning once).
  float SafeLength(float v) const;

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;
  // Engine-side state; a copy starts out of the world with a sequence number of its own.
  struct Runtime {
    Runtime();
    Runtime(const Runtime&) : Runtime() {}
    Runtime& operator=(const Runtime&) { return *this; }
    uint64_t sequence;
    uint32_t generation = 0;
    bool registered = false;
    bool needsAttach = false;
    int layer = 0;                     // the layer the sweep tests it on
    int layerSeen = 0;                 // the object's layer then (may be out of range)
    int index = -1;                    // slot in the world's collider list
    Rigidbody2D* rigidbody = nullptr;  // the body's owner, or null on an own static body
    const GameObject* parentAtAttach = nullptr;  // compared only: a new parent means a new home
    PhysicsBodyLink own;               // the collider's own pose, when there is no rigidbody (no Box2D body)
    ColliderShape bodyShape{};         // the outline in the body's frame, as last built
  };
  Runtime rt_;
};

}  // namespace rc
