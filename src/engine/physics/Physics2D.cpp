/*
 * A stateless front that forwards to the single PhysicsWorld. The queries add what the world
 * leaves to its caller: clearing the results and turning away colliders that are not in the world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace rc {

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
void Physics2D::ResetLayerCollisions() {
  // Starting `b` at `a` covers each pair once, since the world sets both directions.
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = a; b < kLayerCount; ++b) IgnoreLayerCollision(a, b, false);
}

int Physics2D::OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& results) {
  // Cleared before the early return, so a disabled collider leaves no old hits behind.
  results.clear();
  if (!collider.isInWorld()) return 0;
  // Passing the collider itself lets the world leave out it and others on its rigidbody.
  return PhysicsWorld::Get().OverlapShape(collider.WorldShape(), &collider, results);
}

bool Physics2D::OverlapPoint(const Collider2D& collider, Vector2 point) {
  // Reads the transform directly, so this needs no sync, unlike the two queries that search the
  // world.
  return collider.isInWorld() && collider.WorldShape().ContainsPoint(point);
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results) {
  // The world appends to the list, so old entries would otherwise remain.
  results.clear();
  return PhysicsWorld::Get().OverlapPoint(point, results);
}

}  // namespace rc
