/*
 * Supplies the hit points that Health takes as its maximum, and keeps the state the screen shows:
 * shield, income label and crack stage. The shield here is only a flag for display; Health blocks
 * the damage through its own routine on the same event, so the 15 seconds must match in both.
 */
#include "game/units/Statue.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

// Statue::Start must run before Health::Start takes the maximum hit points.
void Statue::Awake() { picture = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true); }

void Statue::Start() {
  shieldActive = false;
  state = StatueBrokenState::None;
  coinAdded = false;
  if (auto* h = GetComponent<Health>()) {
    // The player's statue uses the base stat on every level, the enemy's only from level 3 up.
    if (isPlayer || PlayerPrefController::GetLevel() >= 3)
      h->healthPoints = MainModel::baseStat.GetStat(CharacterClass::Statue, Stat::Health);
    else
      h->healthPoints = templateHealth;
  }
  goldTextAge = -1.f;
  subscriptions += MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); });
}

void Statue::Update() {
  if (goldTextAge >= 0.f) {
    goldTextAge += rc::Time::deltaTime();
    if (goldTextAge >= 2.f) goldTextAge = -1.f;
  }
}

void Statue::ShowGoldText(int goldAmount) {
  goldTextAmount = goldAmount;
  // Zero makes the label visible and Update hides it after 2 seconds; a new call restarts the
  // time.
  goldTextAge = 0.f;
  goldTextOffsetX = float(rc::Random::Range(-2, 2));
}

void Statue::OnImmortal() {
  if (isPlayer) StartRoutine(Shield());
}

rc::Routine Statue::Shield() {
  shieldActive = true;
  co_await rc::Wait(15.f);
  shieldActive = false;
}

void Statue::OnTriggerStay2D(rc::Collider2D& other) {
  auto* unit = other.gameObject().GetComponent<CharacterController2D>();
  if (!unit || !unit->GetSkeleton()) return;
  int order = picture ? picture->sortingOrder : 100;
  // With the statue at y 2 and its picture at order 100, a unit at 2.6 is drawn at 50, behind it,
  // and one at 2.4 at 150, in front.
  bool behind = other.gameObject().transform.position().y > transform().position().y + a;
  unit->GetSkeleton()->sortingOrder = order + (behind ? -50 : 50);
}

void Statue::OnTriggerExit2D(rc::Collider2D& other) {
  auto* unit = other.gameObject().GetComponent<CharacterController2D>();
  // Without this reset a unit would keep the shifted order after walking past.
  if (unit && unit->GetSkeleton()) unit->GetSkeleton()->sortingOrder = 100;
}
