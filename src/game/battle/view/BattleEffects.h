#pragma once
// The battle's short-lived effects, pooled: blood droplets and sparks on every hit, stone chips
// off a statue, debris and dust of explosions, and floating damage numbers. Fixed-size pools
// that recycle their oldest entry, so a busy fight allocates nothing. One per battle scene.
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Event.h"
#include "engine/render/Drawable.h"

class Health;
class CharacterController2D;

class BattleEffects : public rc::Drawable {
  RC_COMPONENT(BattleEffects)

 public:
  static constexpr int kParticles = 640;
  static constexpr int kNumbers = 72;

  enum class Kind : uint8_t { Droplet, Spark, Chip, Debris, Dust, Magic };

  struct Particle {
    rc::Vector2 pos, vel;
    float age = 0.f, life = 0.f;  ///< seconds; free when age >= life
    float size = 0.f, angle = 0.f, spin = 0.f;
    float ground = -100.f;        ///< y where it lands and stops
    rc::Color color;
    Kind kind = Kind::Droplet;
  };
  struct Number {
    rc::Vector2 pos;
    float age = 0.f, life = 0.f;
    float amount = 0.f;
    rc::Handle victim;  ///< hits on one victim in quick succession add up in one number
    rc::Color color;
    char text[12] = {};
  };
  /// Hits on the same victim within this many seconds share one number.
  static constexpr float kMergeWindow = 0.3f;

  BattleEffects() { sortingOrder = 900; }

  /// The effects of the battle on screen, or nullptr (headless runs have none).
  static BattleEffects* Instance();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Draw(rc::DrawList& list) override;

  // ---- spawning (world units; safe at any time, also inside physics callbacks) ----------------
  /// A hit on a soldier at `at`: droplets fly away from the blow (`dir` +1 right, -1 left).
  void Blood(rc::Vector2 at, float dir, float ground, int count);
  void Sparks(rc::Vector2 at, float dir, int count);
  /// Chips of stone off a statue.
  void Chips(rc::Vector2 at, float dir, float ground, int count, rc::Color stone);
  /// An explosion's debris and dust ring: earth for a stomp, sparks of magic for a spell.
  void Blast(rc::Vector2 at, float radius, bool magic);
  /// A floating number over a victim; `playerSide` victims read red, enemies white.
  void DamageNumber(rc::Vector2 at, float amount, bool playerSide, rc::Handle victim = {});

  /// Entries in use (tests and benchmarks).
  int LiveParticles() const;
  int LiveNumbers() const;
  /// The floating numbers' pool, live and spent.
  std::span<const Number> numbers() const { return numbers_; }

 private:
  Particle& NextParticle();
  void OnDamage(Health& victim, float amount);
  void DrawParticle(rc::DrawList& list, const Particle& p);

  std::array<Particle, kParticles> particles_{};
  std::array<Number, kNumbers> numbers_{};
  int nextParticle_ = 0, nextNumber_ = 0;
  rc::SubscriptionBag damage_;
};
