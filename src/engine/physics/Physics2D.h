#pragma once
// The game's door to the physics world: gravity and overlap queries. Stepping is automatic
// (50 Hz of game time, after the animation phase; trigger callbacks follow each step).
//
// Queries see the other colliders where the world last put them: at the last physics step, or
// at the first query of the current frame, whichever came later. The collider a query is asked
// about is always taken at its transform's current pose. After moving colliders by hand and
// querying in the same frame (tests, editors), call SyncTransforms first.
#include <vector>

#include "engine/math/Vector2.h"

namespace rc {

class Collider2D;

class Physics2D {
 public:
  static constexpr Vector2 kDefaultGravity{0.f, -9.81f};

  /// World units per second squared; kept across scenes.
  static Vector2 gravity();
  /// Values that are not numbers are refused with a warning.
  static void SetGravity(Vector2 g);

  /// Every enabled collider overlapping `collider` (not itself, nor colliders on the same
  /// rigidbody), in creation order. `results` is cleared first; reuse it to avoid allocating.
  /// Returns the count; 0 when `collider` is not enabled.
  static int OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& results);
  /// True when `point` (world units) lies inside `collider`; false when it is not enabled.
  static bool OverlapPoint(const Collider2D& collider, Vector2 point);
  /// Every enabled collider containing `point`, in creation order; `results` is cleared first.
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results);

  /// Brings bodies and outlines up to date with the transforms now. Not during a step.
  static void SyncTransforms();

  /// Layers are GameObject::layer, 0 .. kLayerCount - 1; every pair of layers is tested by default.
  static constexpr int kLayerCount = 16;
  /// Stops (or restarts) testing colliders of layer `a` against colliders of layer `b`: such
  /// pairs never overlap, so they cost nothing and call no trigger hook. Kept across scenes;
  /// applies to colliders already in the world from the next step. A layer outside the range is
  /// refused with a warning. Queries (OverlapCollider, OverlapPoint) see every layer.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Every pair of layers tested again (tests, and a scene that wants the defaults).
  static void ResetLayerCollisions();
};

}  // namespace rc
