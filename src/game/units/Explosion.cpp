/*
 * Turns each trigger contact into damage credited to the parent unit, then knocks down surviving
 * units; age only counts up here.
 */
#include "game/units/Explosion.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

void Explosion::Start() { age = 0.f; }

void Explosion::Update() { age += rc::Time::deltaTime(); }

void Explosion::OnTriggerEnter2D(rc::Collider2D& other) {
  rc::GameObject* ownerObj = gameObject().parent();
  if (!ownerObj) return;
  auto* owner = ownerObj->GetComponent<CharacterController2D>();
  rc::GameObject& hit = other.gameObject();
  // Sharing the owner's tag marks an ally, so a blast spares its own side and untagged scenery.
  if (hit.tag == ownerObj->tag || hit.tag == "Untagged") return;
  auto* health = hit.GetComponent<Health>();
  if (!health) return;
  health->TakeDamage(owner ? owner->damage : 0.f, owner);
  // The dead leave here, so Fall and the push reach only survivors.
  if (health->healthPoints <= 0.f) return;
  if (auto* unit = hit.GetComponent<CharacterController2D>()) {
    unit->Fall();
    if (auto* body = hit.GetComponent<rc::Rigidbody2D>()) body->AddForce({5.f, 0.f}, rc::ForceMode::Impulse);
  }
}
