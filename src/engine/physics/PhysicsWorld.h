#pragma once
// The one physics world of the process: which rigidbodies and colliders are in it, copying poses
// between transforms and Box2D bodies, the 50 Hz step, finding which outlines overlap and the
// trigger dispatch after it. Game code talks to Rigidbody2D, the colliders and Physics2D.
//
// Box2D moves the bodies (velocities, forces, damping, gravity); it holds no fixtures. Overlaps
// are found here by a sweep along x over every collider's outline at the start of each step,
// with the layer matrix applied before any shape is tested: every fixture was a sensor, so
// Box2D's contact machinery only ever answered "do these overlap", at a high price in a crowd.
//
// Created on first use; it hooks itself into the frame (FramePhase::FixedStep, and
// FramePhase::SceneUnloaded to reset) once per process. The Box2D world is only changed between
// steps, never inside Box2D's own callbacks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/TriggerTracker.h"

class b2World;
class b2Body;

namespace rc {

class Collider2D;
class Rigidbody2D;
struct PhysicsBodyLink;
class Transform;

class PhysicsWorld {
 public:
  /// The process-wide world; the first call creates it and registers its frame hooks.
  static PhysicsWorld& Get();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 g);

  // ---- membership (called by the components' OnEnable / OnDisable) ----------------------
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  /// Ends the remembered overlaps of a collider that is going away (see TriggerTracker::Forget).
  void ForgetOverlaps(const Collider2D& c, bool includeDying) { triggers_.Forget(c, includeDying); }
  /// Re-applies a rigidbody's mass after its colliders or settings changed.
  void RefreshMass(Rigidbody2D& rb);
  /// The layer matrix (see Physics2D::IgnoreLayerCollision).
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // ---- frame ------------------------------------------------------------------------------
  /// One fixed step of `dt` seconds: transforms to bodies, Box2D, bodies to transforms, triggers.
  void Step(float dt);
  /// Brings the bodies and outlines up to date with the transforms and collider settings.
  void SyncTransforms();
  /// SyncTransforms at most once per frame (what the overlap queries use).
  void SyncForQuery();

  // ---- queries (Physics2D) ----------------------------------------------------------------
  /// Colliders in the world overlapping `shape` (world space), other than `self` and colliders on
  /// the same rigidbody as `self`; appended to `out` in creation order. Returns how many.
  int OverlapShape(const ColliderShape& shape, const Collider2D* self, std::vector<Collider2D*>& out);
  /// Colliders in the world containing `point`; appended to `out` in creation order.
  int OverlapPoint(Vector2 point, std::vector<Collider2D*>& out);

  /// Counts for tests and benchmarks.
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  size_t activeOverlapCount() const { return triggers_.activeCount(); }

 private:
  PhysicsWorld();
  void Reset();
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  /// Takes the collider's layer and its outline in its body's frame.
  void Reshape(Collider2D& c);
  /// The outline in world space where its body (or its own transform) stands now.
  ColliderShape WorldShapeOf(const Collider2D& c) const;
  void PushStaticPose(Collider2D& c);
  ColliderShape BodyShape(const Collider2D& c) const;
  Rigidbody2D* FindRigidbody(const Collider2D& c) const;
  void PushPose(PhysicsBodyLink& link, const Transform& t);
  static void PullPose(PhysicsBodyLink& link, Transform& t, bool rotation);
  /// Applies the pending force; true when there was one.
  bool BeforeStep(Rigidbody2D& rb);
  /// Lets Box2D skip a body this step when stepping it would change nothing (see Step).
  void Settle(Rigidbody2D& rb, bool forced);
  void AfterStep(Rigidbody2D& rb);
  void FindOverlaps();
  int SortAndCount(std::vector<Collider2D*>& out, size_t from);

  /// The layer a collider's object is on, clamped to the valid range (once warned about).
  static int LayerOf(const Collider2D& c);

  void JoinHub(Rigidbody2D& rb, bool join);

  std::unique_ptr<b2World> world_;
  // A body of nothing that every awake body is tied to by a joint that carries no force:
  // Box2D then solves one island a step instead of one per awake body (sensor contacts never
  // join islands), and it reads the system clock several times for every island it solves.
  b2Body* hub_ = nullptr;
  uint16_t layerMasks_[16];  // bit b of layerMasks_[a]: layer a is tested against layer b
  Vector2 gravity_{0.f, -9.81f};
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  // The sweep: colliders in the order of their left edge at the last step, and its scratch.
  struct SweepEntry {
    Vector2 min, max;
    Collider2D* collider;
    const void* body;  // the rigidbody, or the collider itself when it has none
    ColliderShape shape;
    uint16_t category, mask;
    bool dynamic;
  };
  std::vector<Collider2D*> sweepOrder_;
  std::vector<SweepEntry> sweep_;
  TriggerTracker triggers_;
  uint64_t syncedFrame_ = UINT64_MAX;
  bool attachmentsDirty_ = false;  // a rigidbody came or went: colliders look for theirs again
  bool stepping_ = false;
};

}  // namespace rc
