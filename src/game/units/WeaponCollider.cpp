/*
 * Passes a weapon's trigger contact on as damage, provided the object hit is the owner's current
 * target, has a different tag and carries a Health. Awake looks the owner up beforehand.
 */
#include "game/units/WeaponCollider.h"

#include "engine/physics/Collider2D.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

void WeaponCollider::Awake() { characterController = GetComponentInParent<CharacterController2D>(); }

void WeaponCollider::OnTriggerEnter2D(rc::Collider2D& other) {
  CharacterController2D* owner = characterController;
  if (!owner) return;
  rc::GameObject& hit = other.gameObject();
  if (owner->GetTarget() != &hit) return;
  if (hit.tag == owner->tag()) return;
  if (auto* h = hit.GetComponent<Health>()) h->TakeDamage(damage, owner);
}
