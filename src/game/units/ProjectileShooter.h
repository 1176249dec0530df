#pragma once
// Whoever shoots a projectile (a soldier now, a zombie archer later): where its damage comes
// from, and how it lets go of a target the projectile has just killed.
class CharacterController2D;

class ProjectileShooter {
 public:
  virtual ~ProjectileShooter() = default;
  virtual float ShooterDamage() const = 0;
  virtual void DropShooterTarget() = 0;
  /// The soldier to credit the hit to in the battle statistics (null for zombies).
  virtual CharacterController2D* CreditedUnit() { return nullptr; }
};
