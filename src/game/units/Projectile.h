#pragma once
// One flying arrow or bone: launched at its target along the ballistic path for its angle, it
// hits only that target; an arrow that falls below the target's height sticks in the ground.
// In the normal mode about one arrow in five misses and fades.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class ProjectileShooter;
class CharacterController2D;
namespace rc {
class Rigidbody2D;
}

class Projectile : public rc::Component {
  RC_COMPONENT(Projectile)

 public:
  int bonusDamage = 0;
  bool isBone = false;
  float damage = 0.f;
  bool launching = false, stop = true;
  bool missed = false;  ///< can no longer hit; its picture fades over 2 s
  bool stuck = false;   ///< grounded: the head is gone, it stays 3 s
  float fadeAge = 0.f;
  rc::Vector3 targetPos{};
  /// The field's x range; a bone that leaves it is removed.
  static constexpr float kFieldMinX = -10.67f, kFieldMaxX = 42.67f;

  void SetTarget(rc::GameObject* target);
  /// The shooter: a soldier (its army's unit) or a zombie. Must outlive the call only.
  void SetParent(CharacterController2D* unit);
  void SetShooter(ProjectileShooter* shooter, rc::Component* shooterComponent);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(rc::Collider2D& other) override;
  /// Launch speed of a ballistic throw at `angleRad` that falls `h` over distance `d` under
  /// gravity `g`; returns false when no speed reaches (d*tan + h <= 0, or d and h both 0).
  static bool LaunchSpeed(float g, float d, float h, float angleRad, float& v);

 private:
  rc::Routine Launch();
  ProjectileShooter* Shooter() const;
  rc::Ref<rc::GameObject> m_target;
  rc::Ref<rc::Component> shooter;  // the shooter's component (unit or zombie controller)
  rc::Rigidbody2D* rb = nullptr;
};
