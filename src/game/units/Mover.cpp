/*
 * Scales the remaining vector by step over distance: 3 units away with a step of 0.5 covers a
 * sixth. Tiny distances snap, avoiding division by zero.
 */
#include "game/units/Mover.h"

#include "engine/core/Time.h"

void Mover::MoveTo(rc::Vector3 destination, float speed) {
  rc::Transform& t = transform();
  rc::Vector3 pos = t.position();
  t.localScale.x = destination.x < pos.x ? -1.f : 1.f;
  rc::Vector3 d = destination - pos;
  float dist = d.Magnitude();
  float step = speed * rc::Time::deltaTime();
  t.SetPosition(dist <= step || dist < 1e-6f ? destination : pos + d * (step / dist));
}
