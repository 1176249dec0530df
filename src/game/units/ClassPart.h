#pragma once
// Shared base of the class parts (sword, spear, giant, archer, wizard, healer, miner): the two
// unit interfaces, the cached unit controller, and the editor settings priority and training time.
#include "engine/core/Component.h"
#include "game/units/IFightable.h"
#include "game/units/ISpawnable.h"

class CharacterController2D;

class ClassPart : public rc::Component, public IFightable, public ISpawnable {
 public:
  int priority = 0;
  float trainingTime = 5.f;

  float GetTrainingTime() const override { return trainingTime; }
  void SetTrainingTime(float seconds) override { trainingTime = seconds; }
  int GetPriority() const override { return priority; }

  void Awake() override;

  // Hooks the unit controller calls from animation events; classes without them do nothing.
  /// "magic_evocation" event (wizards summon).
  virtual void SpawnSoldier() {}
  /// "magic_attack" event (wizards blast their target).
  virtual void Explode(rc::GameObject* target) { (void)target; }
  /// "attack_2"/"attack_3" event of a unit with a giant part.
  virtual void Stomp() {}
  /// A retreat or the end of a summon stops a wizard's magic effect.
  virtual void StopMagic() {}
  /// "attack_3" event of archers and towers: release an arrow at `target`.
  virtual void LaunchProjectile(rc::GameObject* target) { (void)target; }
  CharacterController2D* unit() const { return characterController; }

 protected:
  CharacterController2D* characterController = nullptr;  // same object: lives exactly as long
};
