#pragma once
// Hit points of a unit, zombie or statue: damage, healing, the health bar, and for statues the
// break stages, the enemy's one-time gold bonus, the collapse and the start of the battle's end.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/CharacterClass.h"

class CharacterController2D;
class Statue;

class Health : public rc::Component {
  RC_COMPONENT(Health)

 public:
  float healthPoints = 100.f;
  float showHealthBarTime = 2.f;
  float maxHealthPoint = 100.f;
  bool immortal = false;
  /// Seconds the bar has left on screen (0 when hidden); the renderer draws it.
  float healthBarVisibleFor = 0.f;
  bool hasHealthBar = true;

  /// Every hit that lands anywhere: (victim, dealer or null, amount). For statistics.
  static rc::Event<Health&, CharacterController2D*, float>& damageEvent();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The only way damage is dealt. `dealer` is the unit that caused it, when known.
  void TakeDamage(float damage, CharacterController2D* dealer = nullptr);
  /// Adds `percent` % of the maximum, never above the maximum.
  void Heal(float percent);
  bool IsDead() const { return healthPoints <= 0.f; }
  float GetFraction() const { return maxHealthPoint > 0.f ? healthPoints / maxHealthPoint : 0.f; }
  float GetHealthPoint() const { return healthPoints; }
  void SetHealthPoint(float v) { healthPoints = v; }
  bool IsShowingBar() const { return barRoutine != 0; }
  /// Set once a statue has collapsed: later hits change nothing.
  bool HasCollapsed() const { return collapsed; }

 private:
  void Die();
  void BreakStatue(float fraction);
  void OnImmortal();
  void OnStatueAnimComplete(const std::string& anim);
  rc::Routine ShowBar();
  rc::Routine ImmortalFor(float seconds);

  CharacterController2D* characterController2D = nullptr;
  Statue* statue = nullptr;
  rc::RoutineId barRoutine = 0;
  bool collapsed = false;
  bool endStarted = false;
  rc::SubscriptionBag subscriptions;
};
