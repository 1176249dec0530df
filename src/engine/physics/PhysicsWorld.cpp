#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOverlap.h"

namespace rc {

namespace {
// Iterations for Box2D's solver: there are no solid contacts, and the only joints are the hub's,
// which carry no force, so one of each does. Raise them (8 and 3 are Box2D's usual values) if
// the game ever uses joints of its own.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsInSubtree(const GameObject& obj, const GameObject& root) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() {
  for (uint16_t& m : layerMasks_) m = 0xFFFF;
  Reset();
  Scene::AddHook(FramePhase::FixedStep, [](float dt) { Get().Step(dt); });
  Scene::AddHook(FramePhase::SceneUnloaded, [](float) {
    PhysicsWorld& w = Get();
    // Everything of the old scene is gone by now (its colliders said goodbye as they went).
    // Objects kept across scenes keep their bodies; with none left, start a fresh world.
    w.triggers_.Interrupt();
    w.syncedFrame_ = UINT64_MAX;
    if (w.bodies_.empty() && w.colliders_.empty()) w.Reset();
  });
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
  triggers_.Clear();
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(false);  // sensors never need time of impact
  b2BodyDef hub;
  hub.type = b2_dynamicBody;
  hub.gravityScale = 0.f;
  hub.fixedRotation = true;
  hub.allowSleep = false;
  hub_ = world_->CreateBody(&hub);
  syncedFrame_ = UINT64_MAX;
  attachmentsDirty_ = false;
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    spdlog::warn("physics: gravity ({}, {}) is not a number; keeping ({}, {})", g.x, g.y, gravity_.x, gravity_.y);
    return;
  }
  gravity_ = g;
  world_->SetGravity(b2Vec2(g.x, g.y));
}

// ---- membership -------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.rt_.link.body) return;
  const Transform& t = rb.transform();
  Vector3 p = t.position();
  float degrees = t.rotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(degrees)) {
    spdlog::warn("physics: '{}' has a position that is not a number; its body starts at the origin", rb.name());
    p = {};
    degrees = 0.f;
  }
  b2BodyDef def;
  def.type = ToBox2D(rb.type_);
  def.position.Set(p.x, p.y);
  def.angle = degrees * mathf::Deg2Rad;
  def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
  def.linearDamping = rb.linearDamping_;
  def.gravityScale = rb.gravityScale_;
  def.allowSleep = false;
  def.fixedRotation = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezeRotation);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);

  PhysicsBodyLink& link = rb.rt_.link;
  link.body = world_->CreateBody(&def);
  link.transformPosition = {p.x, p.y};
  link.transformDegrees = degrees;
  link.bodyPosition = {link.body->GetPosition().x, link.body->GetPosition().y};
  link.bodyRadians = link.body->GetAngle();
  rb.rt_.index = int(bodies_.size());
  bodies_.push_back(&rb);
  RefreshMass(rb);
  attachmentsDirty_ = true;  // colliders below it belong to it from now on
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  b2Body* body = rb.rt_.link.body;
  if (!body) return;
  // Its colliders leave it now and find a new home at the next sync.
  while (!rb.rt_.colliders.empty()) {
    Collider2D* c = rb.rt_.colliders.back();
    Detach(*c);
    c->rt_.needsAttach = true;
  }
  b2Vec2 v = body->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};  // picked up again when it comes back
  JoinHub(rb, false);
  world_->DestroyBody(body);
  rb.rt_.link.body = nullptr;
  rb.rt_.pendingForce = {};
  int i = rb.rt_.index;
  bodies_[size_t(i)] = bodies_.back();
  bodies_[size_t(i)]->rt_.index = i;
  bodies_.pop_back();
  rb.rt_.index = -1;
  attachmentsDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.rt_.registered) return;
  c.rt_.registered = true;
  c.rt_.index = int(colliders_.size());
  colliders_.push_back(&c);
  sweepOrder_.push_back(&c);  // sorted into place at the next step
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (!c.rt_.registered) return;
  Detach(c);
  c.rt_.registered = false;
  c.rt_.needsAttach = false;
  int i = c.rt_.index;
  colliders_[size_t(i)] = colliders_.back();
  colliders_[size_t(i)]->rt_.index = i;
  colliders_.pop_back();
  c.rt_.index = -1;
  sweepOrder_.erase(std::find(sweepOrder_.begin(), sweepOrder_.end(), &c));
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider2D& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
        if (rb->isSimulated() && !rb->IsDestroying()) return rb;
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
  Rigidbody2D* rb = FindRigidbody(c);
  c.rt_.rigidbody = rb;
  c.rt_.parentAtAttach = c.gameObject().parent();
  c.rt_.needsAttach = false;
  if (rb) {
    rb->rt_.colliders.push_back(&c);
  } else {
    const Transform& t = c.transform();
    Vector3 p = t.position();
    float degrees = t.rotation();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(degrees)) {
      spdlog::warn("physics: '{}' has a position that is not a number; its collider starts at the origin", c.name());
      p = {};
      degrees = 0.f;
    }
    PhysicsBodyLink& link = c.rt_.own;
    link.transformPosition = link.bodyPosition = {p.x, p.y};
    link.transformDegrees = degrees;
    link.bodyRadians = degrees * mathf::Deg2Rad;
  }
  Reshape(c);
  if (rb) RefreshMass(*rb);
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (Rigidbody2D* rb = c.rt_.rigidbody) {
    auto& list = rb->rt_.colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.rt_.rigidbody = nullptr;
    RefreshMass(*rb);
  }
}

ColliderShape PhysicsWorld::BodyShape(const Collider2D& c) const {
  ColliderShape s = c.LocalShape(c.transform().lossyScale());
  if (const Rigidbody2D* rb = c.rt_.rigidbody) {
    // Walk the local poses up to the rigidbody's object, so the outline in the body's frame
    // depends only on the hierarchy, not on where the body happens to be (no rounding jitter).
    Vector2 q = c.offset;
    float degrees = 0.f;
    for (const GameObject* o = &c.gameObject(); o && o != &rb->gameObject(); o = o->parent()) {
      const Transform& t = o->transform;
      Vector2 scaled{q.x * t.localScale.x, q.y * t.localScale.y};
      float r = t.localRotation * mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
      q = Vector2{scaled.x * cs - scaled.y * sn + t.localPosition.x, scaled.x * sn + scaled.y * cs + t.localPosition.y};
      degrees += t.localRotation;
    }
    Vector2 rbScale = rb->transform().lossyScale();
    s.center = {q.x * rbScale.x, q.y * rbScale.y};
    s.angle = degrees * mathf::Deg2Rad;
  }
  if (!Finite(s.center) || !std::isfinite(s.angle)) {
    Log::WarnOnce("collider-offset:" + c.name(),
                  "physics: the collider on '" + c.name() + "' has an offset or pose that is not a number; centring it");
    s.center = {};
    s.angle = 0.f;
  }
  return s;
}

void PhysicsWorld::Reshape(Collider2D& c) {
  c.rt_.layer = LayerOf(c);
  c.rt_.layerSeen = c.gameObject().layer;
  c.rt_.bodyShape = BodyShape(c);
}

ColliderShape PhysicsWorld::WorldShapeOf(const Collider2D& c) const {
  if (const Rigidbody2D* rb = c.rt_.rigidbody)
    if (const b2Body* body = rb->rt_.link.body)
      return c.rt_.bodyShape.Placed({body->GetPosition().x, body->GetPosition().y}, body->GetAngle());
  return c.rt_.bodyShape.Placed(c.rt_.own.bodyPosition, c.rt_.own.bodyRadians);
}

int PhysicsWorld::LayerOf(const Collider2D& c) {
  int layer = c.gameObject().layer;
  if (layer >= 0 && layer < Physics2D::kLayerCount) return layer;
  Log::WarnOnce(fmt::format("collider-layer:{}", c.name()),
                fmt::format("physics: '{}' is on layer {}, outside 0..{}; using layer 0", c.name(), layer,
                            Physics2D::kLayerCount - 1));
  return 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= Physics2D::kLayerCount || b >= Physics2D::kLayerCount) {
    spdlog::warn("physics: IgnoreLayerCollision({}, {}) names a layer outside 0..{}; nothing changed", a, b,
                 Physics2D::kLayerCount - 1);
    return;
  }
  auto set = [&](int from, int to) {
    uint16_t bit = uint16_t(1u << to);
    layerMasks_[from] = ignore ? uint16_t(layerMasks_[from] & ~bit) : uint16_t(layerMasks_[from] | bit);
  };
  set(a, b);
  set(b, a);  // read by the next step's sweep
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= Physics2D::kLayerCount || b >= Physics2D::kLayerCount) return false;
  return (layerMasks_[a] & (1u << b)) == 0;
}

void PhysicsWorld::RefreshMass(Rigidbody2D& rb) {
  rb.rt_.massDirty = false;
  b2Body* body = rb.rt_.link.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  float area = 0.f;
  for (const Collider2D* c : rb.rt_.colliders) area += c->rt_.bodyShape.Area();
  b2MassData data;
  data.mass = rb.mass_;
  data.center.SetZero();  // the body turns about its object's origin
  data.I = 0.f;
  if (area > 0.f)
    for (const Collider2D* c : rb.rt_.colliders)
      data.I += c->rt_.bodyShape.InertiaAboutOrigin(rb.mass_ * c->rt_.bodyShape.Area() / area);
  body->SetMassData(&data);
}

// ---- poses --------------------------------------------------------------------------------

void PhysicsWorld::PushPose(PhysicsBodyLink& link, const Transform& t) {
  Vector3 p3 = t.position();
  Vector2 p{p3.x, p3.y};
  float degrees = t.rotation();
  if (p == link.transformPosition && degrees == link.transformDegrees) return;
  if (!Finite(p) || !std::isfinite(degrees)) {
    Log::WarnOnce("body-pose:" + t.gameObject().name,
                  "physics: '" + t.gameObject().name + "' was moved to a position that is not a number; its body stays put");
    return;
  }
  link.body->SetTransform(b2Vec2(p.x, p.y), degrees * mathf::Deg2Rad);
  link.transformPosition = p;
  link.transformDegrees = degrees;
  link.bodyPosition = {link.body->GetPosition().x, link.body->GetPosition().y};
  link.bodyRadians = link.body->GetAngle();
}

void PhysicsWorld::PullPose(PhysicsBodyLink& link, Transform& t, bool rotation) {
  b2Vec2 bp = link.body->GetPosition();
  float radians = link.body->GetAngle();
  if (Vector2(bp.x, bp.y) == link.bodyPosition && radians == link.bodyRadians) return;
  t.SetPosition({bp.x, bp.y, t.position().z});
  if (rotation && radians != link.bodyRadians) t.SetRotation(radians * mathf::Rad2Deg);
  link.bodyPosition = {bp.x, bp.y};
  link.bodyRadians = radians;
  // What the transform reads back, so rounding through a parent never looks like a move by code.
  Vector3 now = t.position();
  link.transformPosition = {now.x, now.y};
  link.transformDegrees = t.rotation();
}

// ---- frame --------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  if (stepping_) return;
  const bool reattachAll = attachmentsDirty_;
  attachmentsDirty_ = false;
  for (Collider2D* c : colliders_) {
    // Reparented objects and rigidbodies that came or went change which body a collider is on.
    bool moved = c->gameObject().parent() != c->rt_.parentAtAttach ||
                 (c->rt_.rigidbody && !IsInSubtree(c->gameObject(), c->rt_.rigidbody->gameObject()));
    if (c->rt_.needsAttach || ((reattachAll || moved) && FindRigidbody(*c) != c->rt_.rigidbody)) {
      Detach(*c);
      Attach(*c);
    } else if (moved) {
      c->rt_.parentAtAttach = c->gameObject().parent();
    }
  }
  for (Rigidbody2D* rb : bodies_) PushPose(rb->rt_.link, rb->transform());
  for (Collider2D* c : colliders_) {
    if (!c->rt_.rigidbody) PushStaticPose(*c);
    if (c->gameObject().layer != c->rt_.layerSeen) {
      c->rt_.layer = LayerOf(*c);
      c->rt_.layerSeen = c->gameObject().layer;
    }
    ColliderShape s = BodyShape(*c);
    if (s == c->rt_.bodyShape) continue;
    // Its size, scale or place on the body changed (overlaps carry on).
    c->rt_.bodyShape = s;
    if (c->rt_.rigidbody) c->rt_.rigidbody->rt_.massDirty = true;
  }
  for (Rigidbody2D* rb : bodies_)
    if (rb->rt_.massDirty) RefreshMass(*rb);
  syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::PushStaticPose(Collider2D& c) {
  PhysicsBodyLink& link = c.rt_.own;
  const Transform& t = c.transform();
  Vector3 p3 = t.position();
  Vector2 p{p3.x, p3.y};
  float degrees = t.rotation();
  if (p == link.transformPosition && degrees == link.transformDegrees) return;
  if (!Finite(p) || !std::isfinite(degrees)) {
    Log::WarnOnce("body-pose:" + c.name(),
                  "physics: '" + c.name() + "' was moved to a position that is not a number; its collider stays put");
    return;
  }
  link.transformPosition = link.bodyPosition = p;
  link.transformDegrees = degrees;
  link.bodyRadians = degrees * mathf::Deg2Rad;
}

void PhysicsWorld::SyncForQuery() {
  if (syncedFrame_ != Time::frameCount()) SyncTransforms();
}

bool PhysicsWorld::BeforeStep(Rigidbody2D& rb) {
  b2Body* body = rb.rt_.link.body;
  Vector2 force = rb.rt_.pendingForce;
  rb.rt_.pendingForce = {};
  if (rb.type_ == RigidbodyType2D::Static) return false;
  const bool lockX = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
  const bool lockY = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (lockX || lockY) {
    b2Vec2 v = body->GetLinearVelocity();
    if (lockX) { v.x = 0.f; force.x = 0.f; }
    if (lockY) { v.y = 0.f; force.y = 0.f; }
    body->SetLinearVelocity(v);
    rb.rt_.lockedPosition = {body->GetPosition().x, body->GetPosition().y};
  }
  if (rb.type_ == RigidbodyType2D::Dynamic && (force.x != 0.f || force.y != 0.f)) {
    body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    return true;
  }
  return false;
}

void PhysicsWorld::Settle(Rigidbody2D& rb, bool forced) {
  // A body at rest that nothing pushes or pulls would come out of the step exactly as it went
  // in: Box2D may skip it (an asleep body takes no part in the solver). Overlaps are found by
  // the sweep, whatever Box2D thinks of the body.
  b2Body* body = rb.rt_.link.body;
  if (!body) return;
  if (body->GetType() == b2_staticBody) {
    JoinHub(rb, false);
    return;
  }
  const b2Vec2 v = body->GetLinearVelocity();
  const bool pulled = body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.f &&
                      (gravity_.x != 0.f || gravity_.y != 0.f);
  const bool still = !forced && !pulled && v.x == 0.f && v.y == 0.f && body->GetAngularVelocity() == 0.f;
  // The hub's joints would wake what they reach: only awake bodies are tied to it.
  JoinHub(rb, !still);
  if (body->IsAwake() == still) body->SetAwake(!still);
}

void PhysicsWorld::JoinHub(Rigidbody2D& rb, bool join) {
  b2Joint*& joint = rb.rt_.hubJoint;
  if (!join) {
    if (joint) world_->DestroyJoint(joint);
    joint = nullptr;
    return;
  }
  if (joint || !hub_) return;
  b2FrictionJointDef def;  // no force, no torque: it changes no velocity, it only joins islands
  def.bodyA = hub_;
  def.bodyB = rb.rt_.link.body;
  def.maxForce = 0.f;
  def.maxTorque = 0.f;
  def.collideConnected = true;
  joint = world_->CreateJoint(&def);
}

void PhysicsWorld::AfterStep(Rigidbody2D& rb) {
  if (rb.type_ == RigidbodyType2D::Static) return;
  b2Body* body = rb.rt_.link.body;
  const bool lockX = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
  const bool lockY = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (lockX || lockY) {
    // Gravity or a push may have moved a frozen axis during the step: put it back.
    b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
    if (lockX) { p.x = rb.rt_.lockedPosition.x; v.x = 0.f; }
    if (lockY) { p.y = rb.rt_.lockedPosition.y; v.y = 0.f; }
    body->SetTransform(p, body->GetAngle());
    body->SetLinearVelocity(v);
  }
  PullPose(rb.rt_.link, rb.transform(), !HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezeRotation));
}

void PhysicsWorld::Step(float dt) {
  if (stepping_) return;
  SyncTransforms();
  // Overlaps are those of the poses the step starts from (a push shows at the next step).
  FindOverlaps();
  for (Rigidbody2D* rb : bodies_) Settle(*rb, BeforeStep(*rb));
  stepping_ = true;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  for (Rigidbody2D* rb : bodies_) AfterStep(*rb);
  syncedFrame_ = Time::frameCount();
  triggers_.Dispatch();
}

void PhysicsWorld::FindOverlaps() {
  triggers_.BeginStep();
  // Sweep and prune along x: the outlines sorted by their left edge, each tested against those
  // that start before it ends. The order barely changes from step to step, so an insertion sort
  // keeps it in a pass or two.
  sweep_.clear();
  for (Collider2D* c : sweepOrder_) {
    SweepEntry e;
    e.collider = c;
    e.shape = WorldShapeOf(*c);
    ShapeOverlap::Bounds b = ShapeOverlap::BoundsOf(e.shape);
    e.min = b.min;
    e.max = b.max;
    const Rigidbody2D* rb = c->rt_.rigidbody;
    e.body = rb ? static_cast<const void*>(rb) : static_cast<const void*>(c);
    e.dynamic = rb && rb->rt_.link.body && rb->rt_.link.body->GetType() == b2_dynamicBody;
    e.category = uint16_t(1u << c->rt_.layer);
    e.mask = layerMasks_[c->rt_.layer];
    sweep_.push_back(e);
  }
  for (size_t i = 1; i < sweep_.size(); ++i)
    for (size_t j = i; j > 0 && sweep_[j].min.x < sweep_[j - 1].min.x; --j) std::swap(sweep_[j], sweep_[j - 1]);
  for (size_t i = 0; i < sweep_.size(); ++i) sweepOrder_[i] = sweep_[i].collider;

  const size_t n = sweep_.size();
  for (size_t i = 0; i < n; ++i) {
    const SweepEntry& a = sweep_[i];
    for (size_t j = i + 1; j < n && sweep_[j].min.x <= a.max.x; ++j) {
      const SweepEntry& b = sweep_[j];
      if (!(a.mask & b.category)) continue;                            // layers that ignore each other
      if (b.min.y > a.max.y || b.max.y < a.min.y) continue;
      if (a.body == b.body) continue;                                  // parts of one body never meet
      if (!a.dynamic && !b.dynamic) continue;                          // something must move
      if (ShapeOverlap::Test(a.shape, b.shape)) triggers_.AddOverlap(*a.collider, *b.collider);
    }
  }
}

// ---- queries --------------------------------------------------------------------------------

int PhysicsWorld::SortAndCount(std::vector<Collider2D*>& out, size_t from) {
  std::sort(out.begin() + long(from), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->creationSequence() < y->creationSequence(); });
  return int(out.size() - from);
}

int PhysicsWorld::OverlapShape(const ColliderShape& shape, const Collider2D* self, std::vector<Collider2D*>& out) {
  SyncForQuery();
  const size_t from = out.size();
  const ShapeOverlap::Bounds box = ShapeOverlap::BoundsOf(shape);
  const Rigidbody2D* ownBody = self ? self->attachedRigidbody() : nullptr;
  for (Collider2D* c : colliders_) {
    if (c == self || !c->isInWorld()) continue;
    if (ownBody && c->attachedRigidbody() == ownBody) continue;  // parts of one body never overlap
    ColliderShape w = WorldShapeOf(*c);
    ShapeOverlap::Bounds b = ShapeOverlap::BoundsOf(w);
    if (b.min.x > box.max.x || b.max.x < box.min.x || b.min.y > box.max.y || b.max.y < box.min.y) continue;
    if (ShapeOverlap::Test(shape, w)) out.push_back(c);
  }
  return SortAndCount(out, from);
}

int PhysicsWorld::OverlapPoint(Vector2 point, std::vector<Collider2D*>& out) {
  SyncForQuery();
  const size_t from = out.size();
  if (!Finite(point)) return 0;
  for (Collider2D* c : colliders_)
    if (c->isInWorld() && WorldShapeOf(*c).ContainsPoint(point)) out.push_back(c);
  return SortAndCount(out, from);
}

}  // namespace rc
