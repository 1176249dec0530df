/*
 * Converts 2D points, rotations and scales between an object's local space and the world by
 * walking the parent chain on each call; nothing is cached, so a moved parent shows at once. The
 * hierarchy itself lives in GameObject, and the parent and child calls here forward to it. Each
 * level applies scale, then rotation, then translation, and the inverse undoes them in the
 * opposite order, starting from the root. Parents do not affect z.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace rc {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0.f) return v;
  float r = degrees * mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform : nullptr;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  // With scale 2, rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then
  // (5, 2).
  Vector2 p = Rotate({local.x * localScale.x, local.y * localScale.y}, localRotation);
  p += Vector2(localPosition);
  if (Transform* up = parent()) return up->TransformPoint(p);
  return p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p -= Vector2(localPosition);
  p = Rotate(p, -localRotation);
  // An axis scaled to zero has no inverse, so it yields 0 instead of a division by zero.
  return {localScale.x != 0.f ? p.x / localScale.x : 0.f, localScale.y != 0.f ? p.y / localScale.y : 0.f};
}

Vector3 Transform::position() const {
  // TransformPoint up the parents, as a loop: the battle asks for positions many times a frame.
  Vector2 w{localPosition.x, localPosition.y};
  for (const GameObject* o = owner_.parent(); o; o = o->parent()) {
    const Transform& t = o->transform;
    w = Rotate({w.x * t.localScale.x, w.y * t.localScale.y}, t.localRotation);
    w += Vector2(t.localPosition);
  }
  return {w.x, w.y, localPosition.z};
}

void Transform::SetPosition(Vector3 world) {
  Transform* up = parent();
  if (!up) { localPosition = world; return; }
  Vector2 l = up->InverseTransformPoint(world);
  localPosition = {l.x, l.y, world.z};
}

float Transform::rotation() const {
  float r = localRotation;
  for (Transform* up = parent(); up; up = up->parent()) r += up->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* up = parent();
  // For world 90 under a parent at world 30, the stored local angle is 60.
  localRotation = worldDegrees - (up ? up->rotation() : 0.f);
}

Vector2 Transform::lossyScale() const {
  Vector2 s{localScale.x, localScale.y};
  for (Transform* up = parent(); up; up = up->parent()) { s.x *= up->localScale.x; s.y *= up->localScale.y; }
  return s;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  owner_.SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = owner_.GetChild(index);
  return c ? &c->transform : nullptr;
}

Transform* Transform::Find(const std::string& name) const {
  GameObject* c = owner_.Find(name);
  return c ? &c->transform : nullptr;
}

}  // namespace rc
