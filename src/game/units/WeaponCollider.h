#pragma once
// The trigger of a unit's weapon: a blow lands on the owner's own target, once per switch-on.
#include "engine/core/Component.h"

class CharacterController2D;

class WeaponCollider : public rc::Component {
  RC_COMPONENT(WeaponCollider)

 public:
  float damage = 0.f;  ///< copied from the owning unit when it starts
  CharacterController2D* characterController = nullptr;  ///< the owner (a parent: outlives us)

  void Awake() override;
  void OnTriggerEnter2D(rc::Collider2D& other) override;
};
