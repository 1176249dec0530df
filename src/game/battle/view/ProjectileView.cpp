/*
 * Draws the Projectile on the same object as an arrow or a bone. Update advances the view's own
 * timers, the age since sticking and the bone's spin, and moves a stuck projectile to the units'
 * layer. Draw works out the fade and adds the wobble or the spin to the object's rotation.
 */
#include "game/battle/view/ProjectileView.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTheme.h"
#include "game/units/Projectile.h"

using rc::Color;
using rc::Vector2;

void ProjectileView::Awake() { projectile_ = GetComponent<Projectile>(); }

// The shake starts at zero tilt, swings nearly five times a second and dies away; after 1 s it
// stays within about 0.12 degrees.
float ProjectileView::Wobble(float age) { return 11.f * std::exp(-age * 4.5f) * std::sin(age * 30.f); }

void ProjectileView::Update() {
  if (!projectile_) return;
  const float dt = rc::Time::deltaTime();
  if (projectile_->stuck) {
    stuckAge_ += dt;
    // A stuck arrow is part of the ground: it sorts among the units by height.
    sortingOrder = 100;
    sortKey = transform().position().y;
  }
  // Two turns a second while launching; afterwards the bone keeps its last angle.
  if (projectile_->isBone && projectile_->launching) spin_ += dt * 720.f;
}

void ProjectileView::DrawArrow(rc::DrawList& list, Vector2 at, float degrees, bool headless, float alpha) {
  const float a = degrees * rc::mathf::Deg2Rad;
  // d points along the flight and n is d turned a quarter turn, so offsets along n give the head
  // and feathers their width.
  const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
  const Color wood = rc::RgbHex(0x8A5A2B, alpha), metal = rc::RgbHex(0xD5D9DE, alpha);
  const Color feather = playerSide ? rc::RgbHex(0x7CC6FF, alpha) : rc::RgbHex(0xFFD23A, alpha);
  const Vector2 tail = at - d * 0.32f;
  // A stuck arrow shows only the part above ground: its head is buried.
  const Vector2 front = headless ? at + d * 0.02f : at + d * 0.22f;
  list.Line(tail, front, 0.045f, wood);
  if (!headless) {
    const Vector2 head[3] = {front + n * 0.07f, front + d * 0.14f, front - n * 0.07f};
    list.Polygon(head, metal);
  }
  list.Line(tail + d * 0.1f, tail - d * 0.02f + n * 0.07f, 0.035f, feather);
  list.Line(tail + d * 0.1f, tail - d * 0.02f - n * 0.07f, 0.035f, feather);
}

void ProjectileView::DrawBone(rc::DrawList& list, Vector2 at, float degrees, float alpha) {
  const float a = degrees * rc::mathf::Deg2Rad;
  const Vector2 d{std::cos(a) * 0.22f, std::sin(a) * 0.22f}, n{-d.y * 0.3f, d.x * 0.3f};
  const Color bone = rc::RgbHex(0xEDE6D3, alpha);
  list.Line(at - d, at + d, 0.07f, bone);
  for (Vector2 end : {at - d, at + d}) {
    list.Circle(end + n, 0.05f, bone);
    list.Circle(end - n, 0.05f, bone);
  }
}

void ProjectileView::Draw(rc::DrawList& list) {
  if (!projectile_) return;
  float alpha = 1.f;
  // Only a miss fades: half a second in, alpha is 0.75, and from 2 s nothing is drawn.
  if (projectile_->missed) alpha = rc::mathf::Clamp01(1.f - projectile_->fadeAge / 2.f);
  if (alpha <= 0.f) return;
  const Vector2 at = transform().position();
  const float rot = transform().rotation();
  // Bones are handled first, so a stuck bone gets no wobble.
  if (projectile_->isBone) {
    DrawBone(list, at, rot + spin_, alpha);
    return;
  }
  if (projectile_->stuck) DrawArrow(list, at, rot + Wobble(stuckAge_), true, alpha);
  else DrawArrow(list, at, rot, false, alpha);
}
