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

  // Hooks for what the class rules table cannot hold; the unit controller calls them and a
  // class without the behaviour leaves them empty.
  /// "magic_evocation" event (wizards summon).
  virtual void SpawnSoldier() {}
  /// "magic_attack" event (wizards blast their target).
  virtual void Explode(rc::GameObject* target) { (void)target; }
  /// "attack_2"/"attack_3" event of a unit with a giant part.
  virtual void Stomp() {}
  /// The end of a summon stops a wizard's magic effect.
  virtual void StopMagic() {}
  /// "attack_3" event of archers and towers: release an arrow at `target`.
  virtual void LaunchProjectile(rc::GameObject* target) { (void)target; }
  /// "attack" event of a player unit (healers heal, miners' pickaxes ring).
  virtual void OnAttackEvent() {}
  /// The army ordered Back (wizards stop their magic, miners free their ore slot).
  virtual void OnRetreat() {}
  /// A worker got a Defence or Attack order after a retreat (miners go back to an ore).
  virtual void OnReturnToWork() {}
  /// The unit died (miners leave their ore).
  virtual void OnUnitDied() {}
  CharacterController2D* unit() const { return characterController; }

 protected:
  CharacterController2D* characterController = nullptr;  // same object: lives exactly as long
};
