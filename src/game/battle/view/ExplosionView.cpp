/*
 * Draws a blast as a brief flash inside a spreading ring, both driven by the Explosion's age.
 * Start settles radius and colours once and throws the debris, so the collider and parent must be
 * in place by then.
 */
#include "game/battle/view/ExplosionView.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/view/BattleEffects.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Explosion.h"

void ExplosionView::Start() {
  explosion_ = GetComponent<Explosion>();
  if (auto* circle = GetComponent<rc::CircleCollider2D>()) radius_ = circle->radius;
  rc::GameObject* owner = gameObject().parent();
  auto* unit = owner ? owner->GetComponent<CharacterController2D>() : nullptr;
  magic_ = unit && unit->characterClass == CharacterClass::Wizard;
  if (BattleEffects* fx = BattleEffects::Instance()) fx->Blast(transform().position(), radius_, magic_);
}

void ExplosionView::Draw(rc::DrawList& list) {
  const float age = explosion_ ? explosion_->age : 0.f;
  if (age >= kRingTime) return;
  const float t = age / kRingTime;
  // Fast at first, then slowing: at age 0.2, t is 0.5 and grow 0.75, which puts the ring at about
  // 0.81 of the radius with half its alpha.
  const float grow = 1.f - (1.f - t) * (1.f - t);
  const rc::Vector2 c = transform().position();
  const rc::Color ring = magic_ ? rc::RgbHex(0xC7A6FF) : rc::RgbHex(0xF2DDB0);
  const rc::Color core = magic_ ? rc::RgbHex(0x8FE8FF) : rc::RgbHex(0xFFF4D0);
  if (t < 0.35f) list.Circle(c, radius_ * (0.3f + grow * 0.5f), core.WithAlpha(0.55f * (1.f - t / 0.35f)));
  list.Ring(c, radius_ * (0.25f + 0.75f * grow), 0.16f * (1.f - t) + 0.02f, ring.WithAlpha(1.f - t));
}
