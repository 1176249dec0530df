#pragma once
// The wizard's class part: blasts its target with an explosion, and while it has no target it
// summons soldiers of its own army (clones that do not count in the troop number), up to its
// summon limit.
#include "engine/core/Ref.h"
#include "game/units/ClassPart.h"

class Wizard : public ClassPart {
  RC_COMPONENT(Wizard)

 public:
  rc::Ref<rc::GameObject> explosionTemplate;
  int maxSoldier = 5;
  float evocationDuration = 5.f;
  float evoTimer = 0.f;
  int soldierSpawned = 0;
  bool magicFxPlaying = false;
  /// Where summoned soldiers appear, relative to the wizard (its "magic" point).
  rc::Vector3 magicOffset{1.0f, 0.f, 0.f};

  void Start() override;
  void Update() override;
  void Attack() override;
  void SpawnSoldier() override;
  void Explode(rc::GameObject* target) override;
  void StopMagic() override { magicFxPlaying = false; }
  void OnRetreat() override { StopMagic(); }
  void SummonSoldier();
};
