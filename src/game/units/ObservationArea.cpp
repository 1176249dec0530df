/*
 * Turns trigger contacts into the unit's target. The stay callback does the choosing, so an object
 * already inside can be picked as soon as the former target is gone; the exit callback clears the
 * target only if that very object left. Start must find the opposing border first for the range
 * limit to apply.
 */
#include "game/units/ObservationArea.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/units/Border.h"
#include "game/units/CharacterController2D.h"

void ObservationArea::Awake() { characterController = GetComponentInParent<CharacterController2D>(); }

void ObservationArea::Start() {
  if (!characterController) return;
  rc::GameObject* army = characterController->gameObject().parent();
  Border* last = nullptr;
  // A border under another parent than this unit's army counts as the other side's; if several
  // match, the last one found is kept.
  for (Border* b : rc::Scene::FindObjectsOfType<Border>(true))
    if (b->gameObject().parent() != army) last = b;
  otherBorder = last;
}

bool ObservationArea::Ignored(const rc::GameObject& other) const {
  if (other.tag == "Untagged" || other.tag == "Pick axe") return true;
  const rc::GameObject* own = gameObject().parent();
  return own && other.tag == own->tag;
}

void ObservationArea::OnTriggerStay2D(rc::Collider2D& other) {
  CharacterController2D* unit = characterController;
  if (!unit || unit->IsDead()) return;
  if (!unit->rules().choosesTargets || unit->GetTarget() ||
      unit->bodyState == BodyState::Attacking)
    return;
  rc::GameObject& obj = other.gameObject();
  if (Ignored(obj)) return;
  auto* otherUnit = obj.GetComponent<CharacterController2D>();
  if (otherUnit && !otherUnit->rules().canBeChosen) return;
  if (Border* b = otherBorder.Get()) {
    float bx = b->transform().position().x, x = obj.transform.position().x;
    // The comparison is mirrored by side: with the border at x 30, a player's unit refuses an
    // object at 31 but accepts one at exactly 30.
    if (unit->IsPlayerTrooper() ? x > bx : x < bx) return;
  }
  unit->SetTarget(&obj);
  if (otherUnit) otherUnit->AddA(unit);
}

void ObservationArea::OnTriggerExit2D(rc::Collider2D& other) {
  CharacterController2D* unit = characterController;
  if (!unit) return;
  rc::GameObject& obj = other.gameObject();
  if (Ignored(obj)) return;
  if (unit->GetTarget() == &obj) unit->SetTarget(nullptr);
}
