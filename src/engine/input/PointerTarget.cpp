/*
 * Tests world points against a circle or box that moves and scales with its object, and registers
 * the target for pointers only between enable and disable.
 */
#include "engine/input/PointerTarget.h"

#include <cmath>

#include "engine/input/PointerTargetSystem.h"

namespace rc {

Vector2 PointerTarget::Center() const {
  Vector2 s = transform().lossyScale();
  Vector2 p = transform().position();
  return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

bool PointerTarget::Contains(Vector2 world) const {
  Vector2 s = transform().lossyScale();
  Vector2 d = world - Center();
  if (shape == Shape::Circle) {
    // The larger axis scales the radius, so the circle stays round: 0.5 at scale (2, -3) gives
    // 1.5.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return d.SqrMagnitude() <= r * r;
  }
  return std::fabs(d.x) <= size.x * 0.5f * std::fabs(s.x) && std::fabs(d.y) <= size.y * 0.5f * std::fabs(s.y);
}

void PointerTarget::OnEnable() { PointerTargetSystem::Instance().Register(this); }
void PointerTarget::OnDisable() { PointerTargetSystem::Instance().Unregister(this); }

}  // namespace rc
