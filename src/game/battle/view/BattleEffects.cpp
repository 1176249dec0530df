/*
 * Draws the short-lived battle effects: blood, sparks, stone chips, blasts and rising damage
 * numbers. Damage events reach OnDamage, which picks effects by what was hit; Blast is not raised
 * from there and has to be called directly. Particles and numbers live in two fixed pools, each
 * with a cursor that wraps round, so nothing is allocated during a fight. Update ages and moves
 * the entries and Draw shows those whose age is below their life; an entry past its life simply
 * waits to be reused.
 */
#include "game/battle/view/BattleEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTheme.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

using rc::Color;
using rc::Vector2;

namespace {
// The effects' own generator: the battle's seeded one must not be touched by what is drawn,
// or a windowed run would play differently from the same seed headless.
uint32_t fxState = 0x1234567u;
// A linear congruential step that relies on unsigned wrap-around. The upper 24 bits are divided by
// 2^24, giving a fraction from 0 up to just under 1, which is then stretched over a to b. A float
// holds 24 bits exactly, so the fraction itself is not rounded.
float Rand(float a, float b) {
  fxState = fxState * 1664525u + 1013904223u;
  return a + (b - a) * float(fxState >> 8) / 16777216.f;
}

constexpr float kGravity = 14.f;
rc::Ref<BattleEffects> current;
}  // namespace

// Gives null when no effects object is enabled, so callers have to check.
BattleEffects* BattleEffects::Instance() { return current.Get(); }

void BattleEffects::OnEnable() { current = this; }
void BattleEffects::OnDisable() {
  // Clears the reference only if it still points here. If another instance was enabled in the
  // meantime, disabling this one must not remove it.
  if (current.Get() == this) current.Reset();
}

void BattleEffects::Start() {
  damage_ += Health::damageEvent().Subscribe([this](Health& victim, CharacterController2D*, float amount) {
    OnDamage(victim, amount);
  });
}

void BattleEffects::OnDestroy() { damage_.Clear(); }

BattleEffects::Particle& BattleEffects::NextParticle() {
  // A free entry at the cursor, else the oldest one is recycled: the pool never grows.
  Particle& p = particles_[size_t(nextParticle_)];
  // The cursor moves one entry per call and takes it even if it is still showing, so a large burst
  // cuts short the particles made longest ago.
  nextParticle_ = (nextParticle_ + 1) % kParticles;
  // Resetting wipes age, spin and the rest of the previous use, so each effect sets only the
  // fields its kind needs.
  p = Particle{};
  return p;
}

// dir is the side the drops fly to, 1 or -1. Each drop gets a slightly different ground height, so
// the splashes do not settle in one straight line.
void BattleEffects::Blood(Vector2 at, float dir, float ground, int count) {
  for (int i = 0; i < count; ++i) {
    Particle& p = NextParticle();
    p.kind = Kind::Droplet;
    p.pos = at + Vector2{Rand(-0.08f, 0.08f), Rand(-0.1f, 0.1f)};
    p.vel = {dir * Rand(0.8f, 2.6f), Rand(1.2f, 3.4f)};
    p.life = Rand(0.5f, 0.9f);
    p.size = Rand(0.035f, 0.07f);
    p.ground = ground + Rand(-0.15f, 0.05f);
    p.color = Color::Lerp(rc::RgbHex(0xB01818), rc::RgbHex(0x7A0C0C), Rand(0.f, 1.f));
  }
}

void BattleEffects::Sparks(Vector2 at, float dir, int count) {
  for (int i = 0; i < count; ++i) {
    Particle& p = NextParticle();
    p.kind = Kind::Spark;
    p.pos = at;
    // The angle spreads about 63 degrees above and below dir, and the added 1 tilts the whole fan
    // upwards. Sparks set no ground because Update lets them fall freely.
    const float a = Rand(-1.1f, 1.1f);
    const float speed = Rand(3.f, 6.f);
    p.vel = {dir * std::cos(a) * speed, std::sin(a) * speed + 1.f};
    p.life = Rand(0.12f, 0.24f);
    p.size = Rand(0.02f, 0.035f);
    p.color = Color::Lerp(rc::RgbHex(0xFFF3B0), rc::RgbHex(0xFFB020), Rand(0.f, 1.f));
  }
}

void BattleEffects::Chips(Vector2 at, float dir, float ground, int count, Color stone) {
  for (int i = 0; i < count; ++i) {
    Particle& p = NextParticle();
    p.kind = Kind::Chip;
    p.pos = at + Vector2{Rand(-0.2f, 0.2f), Rand(-0.3f, 0.3f)};
    p.vel = {dir * Rand(0.6f, 2.4f), Rand(1.f, 3.2f)};
    p.life = Rand(0.9f, 1.4f);
    p.size = Rand(0.05f, 0.11f);
    p.angle = Rand(0.f, 6.28f);
    p.spin = Rand(-9.f, 9.f);
    p.ground = ground + Rand(-0.3f, 0.1f);
    // Each chip is between 75% and 105% of the stone's brightness, so the pieces can be told
    // apart.
    p.color = stone.Scaled(Rand(0.75f, 1.05f));
  }
}

// Uses 17 pool entries for a magic blast and 15 for an ordinary one, dust included. The radius
// widens the area the pieces start from and the size of the dust, but not the speed of the debris.
void BattleEffects::Blast(Vector2 at, float radius, bool magic) {
  const int debris = magic ? 14 : 12;
  for (int i = 0; i < debris; ++i) {
    Particle& p = NextParticle();
    p.kind = magic ? Kind::Magic : Kind::Debris;
    p.pos = at + Vector2{Rand(-0.3f, 0.3f) * radius, Rand(0.f, 0.2f)};
    // From 0.35 to 2.8 radians is about 20 to 160 degrees, so every piece starts upwards and none
    // is shot into the ground.
    const float a = Rand(0.35f, 2.8f);
    const float speed = Rand(2.f, 5.f) * (magic ? 0.6f : 1.f);
    p.vel = {std::cos(a) * speed, std::sin(a) * speed};
    p.life = magic ? Rand(0.4f, 0.8f) : Rand(0.7f, 1.1f);
    p.size = magic ? Rand(0.04f, 0.08f) : Rand(0.06f, 0.13f);
    p.angle = Rand(0.f, 6.28f);
    p.spin = Rand(-8.f, 8.f);
    p.ground = at.y + Rand(-0.3f, 0.1f);
    p.color = magic ? Color::Lerp(rc::RgbHex(0xB58CFF), rc::RgbHex(0x6FE3FF), Rand(0.f, 1.f))
                    : Color::Lerp(rc::RgbHex(0x6B4A2E), rc::RgbHex(0x9A7B58), Rand(0.f, 1.f));
  }
  for (int i = 0; i < 3; ++i) {
    Particle& p = NextParticle();
    p.kind = Kind::Dust;
    p.pos = at + Vector2{Rand(-0.5f, 0.5f) * radius, 0.1f};
    p.vel = {Rand(-0.4f, 0.4f), Rand(0.2f, 0.5f)};
    p.life = Rand(0.6f, 0.9f);
    // Dust grows with the blast: a radius of 2 gives puffs of 0.7 to 1.1.
    p.size = radius * Rand(0.35f, 0.55f);
    p.color = magic ? rc::RgbHex(0xC9B6FF, 0.35f) : rc::RgbHex(0xC7B08A, 0.45f);
  }
}

void BattleEffects::DamageNumber(Vector2 at, float amount, bool playerSide, rc::Handle victim) {
  Number* n = nullptr;
  // Slot 0 stands for no victim. Such numbers are not merged, or hits on unrelated targets would
  // add up in one figure.
  if (victim.slot != 0)
    for (Number& x : numbers_)
      if (x.age < kMergeWindow && x.age < x.life && x.victim == victim) n = &x;
  if (n) {
    n->amount += std::fabs(amount);  // the same figure keeps rising, showing the total
    // Restarting the age keeps the figure alive while hits follow closely, and each hit opens a
    // new merge window. Hits of 12 and 8 within the window show 20. The position is left alone, so
    // the number climbs on without jumping back.
    n->age = 0.f;
  } else {
    n = &numbers_[size_t(nextNumber_)];
    nextNumber_ = (nextNumber_ + 1) % kNumbers;
    // The random shift keeps numbers that start close together from covering each other
    // completely.
    n->pos = at + Vector2{Rand(-0.3f, 0.3f), Rand(0.f, 0.25f)};
    n->age = 0.f;
    n->amount = std::fabs(amount);
    n->victim = victim;
  }
  n->life = 0.7f;
  n->color = playerSide ? rc::RgbHex(0xFF7B6B) : rc::RgbHex(0xFFF8EC);
  // The cap at 1e9 limits the text to ten digits. Rounding happens only here; the stored amount
  // keeps its fractions, so small hits still add up correctly.
  std::snprintf(n->text, sizeof n->text, "%.0f", double(std::min(n->amount, 1e9f)));
}

void BattleEffects::OnDamage(Health& victim, float amount) {
  // Written as a negated test so that NaN is rejected together with zero and negative amounts.
  if (!(amount > 0.f)) return;
  rc::GameObject& o = victim.gameObject();
  const Vector2 pos = o.transform.position();
  // Statues are handled first and return early, because they shed stone instead of blood and their
  // number sits at a fixed height.
  if (Statue* statue = victim.GetComponent<Statue>()) {
    // Chips fly off the side facing the attackers.
    const float dir = statue->isPlayer ? 1.f : -1.f;
    const Vector2 at{pos.x + dir * Rand(0.4f, 0.9f), pos.y + Rand(0.8f, 3.2f)};
    Chips(at, dir, pos.y, 4, rc::RgbHex(0xA9A39A));
    DamageNumber({pos.x, pos.y + 3.1f}, amount, statue->isPlayer, victim.GetHandle());
    return;
  }
  auto* unit = victim.GetComponent<CharacterController2D>();
  // A victim without a unit controller counts as the player's, which decides both the direction
  // and the number's colour.
  const bool player = unit ? unit->IsPlayerTrooper() : true;
  const float scale = o.transform.lossyScale().y;
  const bool giant = unit && (unit->characterClass == CharacterClass::Giant || unit->characterClass == CharacterClass::Giant_King);
  // The height is estimated from class and scale, and fabs covers a negative scale. At scale 1 an
  // ordinary unit gets 1.6 * 0.85 = 1.36, so the chest is at about 0.84 and the number starts at
  // 1.51; a giant gets 3.57.
  const float height = (giant ? 4.2f : 1.6f) * std::fabs(scale) * 0.85f;
  // Blows come from the enemy's side: droplets fly away from it.
  const float away = player ? -1.f : 1.f;
  const Vector2 chest{pos.x + away * 0.05f, pos.y + height * 0.62f};
  Blood(chest, away, pos.y, 5);
  // Sparks go the opposite way to the blood, back towards the attacker.
  Sparks(chest, -away, 3);
  DamageNumber({pos.x, pos.y + height + 0.15f}, amount, player, victim.GetHandle());
}

void BattleEffects::Update() {
  const float dt = rc::Time::deltaTime();
  // With no time passing, as in a pause, everything stays frozen but is still drawn.
  if (dt <= 0.f) return;
  for (Particle& p : particles_) {
    if (p.age >= p.life) continue;
    p.age += dt;
    switch (p.kind) {
      case Kind::Droplet:
      case Kind::Chip:
      case Kind::Debris:
        // A piece that starts at or below its ground line still moves while it is rising. If that
        // step does not carry it above the line, it lands there.
        if (p.pos.y > p.ground || p.vel.y > 0.f) {
          p.vel.y -= kGravity * dt;
          p.pos += p.vel * dt;
          p.angle += p.spin * dt;
          if (p.pos.y <= p.ground) {  // landed: it stays where it fell and fades
            p.pos.y = p.ground;
            // Zero speed marks the piece as landed: the test above then fails on later updates,
            // and DrawParticle shows a droplet as a splash. Age still advances, so it fades in
            // place.
            p.vel = {};
          }
        }
        break;
      case Kind::Spark:
        p.vel.y -= kGravity * 0.5f * dt;
        p.pos += p.vel * dt;
        break;
      case Kind::Magic:
        p.vel *= 0.92f;
        p.pos += p.vel * dt;
        break;
      case Kind::Dust:
        p.pos += p.vel * dt;
        break;
    }
  }
  for (Number& n : numbers_) {
    if (n.age >= n.life) continue;
    n.age += dt;
    // Over an unmerged life of 0.7 a number rises about 0.63.
    n.pos.y += dt * 0.9f;
  }
}

void BattleEffects::DrawParticle(rc::DrawList& list, const Particle& p) {
  // The callers pass only particles with age below life, so life is above zero and t stays below
  // 1.
  const float t = p.age / p.life;
  // Full strength for the first 60% of life, then a straight fade: at t = 0.8 it is 1 - 0.2 / 0.4
  // = 0.5. It multiplies the colour's own alpha, so dust that starts translucent stays so.
  const float fade = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
  Color c = p.color;
  c.a *= fade;
  switch (p.kind) {
    case Kind::Droplet:
      if (p.vel.y == 0.f && p.vel.x == 0.f) list.Circle(p.pos, p.size * 1.2f, c);  // a splash on the ground
      else list.Line(p.pos, p.pos - p.vel * 0.018f, p.size * 1.4f, c);
      break;
    case Kind::Spark:
      // The streak trails behind the spark and lengthens with speed: at speed 5 it is 0.15 long.
      list.Line(p.pos, p.pos - p.vel * 0.03f, p.size, c);
      break;
    case Kind::Chip:
    case Kind::Debris: {
      const float s = p.size, ca = std::cos(p.angle) * s, sa = std::sin(p.angle) * s;
      // Corners at distances of 1, 0.7, 1 and 0.8 times the size make an uneven piece whose
      // tumbling can be seen as the angle changes.
      const Vector2 quad[4] = {p.pos + Vector2{ca, sa}, p.pos + Vector2{-sa * 0.7f, ca * 0.7f}, p.pos - Vector2{ca, sa},
                               p.pos + Vector2{sa * 0.8f, -ca * 0.8f}};
      list.Polygon(quad, c);
      break;
    }
    case Kind::Magic:
      list.Circle(p.pos, p.size * (1.f - 0.5f * t), c);
      break;
    case Kind::Dust:
      // Dust swells from 0.7 to 1.5 times its size while it fades, whereas magic shrinks to half.
      list.Circle(p.pos, p.size * (0.7f + 0.8f * t), c);
      break;
  }
}

void BattleEffects::Draw(rc::DrawList& list) {
  for (const Particle& p : particles_)
    if (p.age < p.life) DrawParticle(list, p);
  // Numbers are drawn after all particles so that blood and dust do not hide them.
  for (const Number& n : numbers_) {
    if (n.age >= n.life) continue;
    const float t = n.age / n.life;
    // Opaque for the first 55% of life, then a straight fade. A merged hit resets the age, so a
    // fading number becomes solid again.
    const float a = t < 0.55f ? 1.f : 1.f - (t - 0.55f) / 0.45f;
    list.Text(n.pos, n.text, 0.36f, n.color.WithAlpha(a), rc::TextAlign::Center, rc::FontFace::Display, 0.045f,
              rc::RgbHex(0x1A1008));
  }
}

// Counts by the same age test that Draw uses, so the result is the number of particles on show,
// not the size of the pool.
int BattleEffects::LiveParticles() const {
  int n = 0;
  for (const Particle& p : particles_) n += p.age < p.life ? 1 : 0;
  return n;
}

int BattleEffects::LiveNumbers() const {
  int n = 0;
  for (const Number& x : numbers_) n += x.age < x.life ? 1 : 0;
  return n;
}
