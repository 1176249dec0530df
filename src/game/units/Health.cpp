/*
 * Damage enters through TakeDamage, which lowers the hit points, raises the shared event and then
 * branches: a unit is passed to its controller's Die, while a statue cracks stage by stage and
 * finally collapses. The end of the battle is not started by the last hit but by the completion of
 * the "dead" animation. Start must run after the hit points are set, because it takes them as the
 * maximum.
 */
#include "game/units/Health.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/SoundManager.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Statue.h"

rc::Event<Health&, CharacterController2D*, float>& Health::damageEvent() {
  static rc::Event<Health&, CharacterController2D*, float> e;
  return e;
}

void Health::Awake() {
  characterController2D = GetComponent<CharacterController2D>();
  statue = GetComponent<Statue>();
}

void Health::Start() {
  immortal = false;
  if (statue) {
    if (auto* skeleton = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true))
      subscriptions += skeleton->onComplete.Subscribe([this](const std::string& a) { OnStatueAnimComplete(a); });
    subscriptions += MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); });
  }
  healthBarVisibleFor = 0.f;
  // Heal caps at this value and BreakStatue divides by it, so the starting hit points must be in
  // place before this line runs.
  maxHealthPoint = healthPoints;
}

void Health::OnDestroy() { subscriptions.Clear(); }

void Health::TakeDamage(float damage, CharacterController2D* dealer) {
  if (immortal || collapsed) return;
  healthPoints -= damage;
  // Raised after the subtraction, so listeners already see the lowered hit points; the amount is
  // the full damage even when it exceeds what was left.
  damageEvent().Raise(*this, dealer, damage);
  // A nonzero barRoutine means the bar is already up; further hits neither restart nor lengthen
  // its time.
  if (hasHealthBar && barRoutine == 0) barRoutine = StartRoutine(ShowBar());
  // Tested before the collapse, so one blow that takes an enemy statue from 150 to below zero
  // still pays the bonus; coinAdded keeps it to one payment.
  if (statue && healthPoints <= 100.f && !statue->isPlayer && !statue->coinAdded) {
    if (auto* enemy = rc::Scene::FindObjectOfType<EnemyController>()) enemy->AddCoins(float(MainModel::enemyGoldBonus));
    statue->coinAdded = true;
  }
  if (healthPoints <= 0.f) {
    if (!statue) {
      Die();
      return;
    }
    // The collapse runs once: hits on the rubble change nothing.
    collapsed = true;
    if (auto* box = GetComponent<rc::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* skeleton = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true))
      skeleton->SetAnimation(0, "dead", false);
    SoundManager::PlaySound("statue_collapse", false, false);
    if (!statue->isPlayer && PlayerPrefController::GetLevel() >= MainModel::levelDropKeyTreasure)
      if (auto* enemy = rc::Scene::FindObjectOfType<EnemyController>()) enemy->DropKey();
    return;
  }
  if (statue) BreakStatue(healthPoints / maxHealthPoint);
}

void Health::Die() {
  healthBarVisibleFor = 0.f;
  if (characterController2D) {
    characterController2D->Die();
    return;
  }
  // Zombies bring their own controller with the zombie mode; anything else only hides its bar.
}

// Moves at most one stage per call, since each branch demands the stage just before it. A hit from
// full to 20 % only reaches Break_1; the next hit reaches Break_2.
void Health::BreakStatue(float fraction) {
  auto* skeleton = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true);
  auto play = [&](const char* name) {
    if (skeleton) skeleton->SetAnimation(0, name, false);
  };
  if (fraction <= 0.25f && statue->state == StatueBrokenState::Break_2) {
    if (statue->isPlayer) MainController::StatueImmortal();
    statue->state = StatueBrokenState::Break_3;
    play("break_3");
  } else if (fraction <= 0.5f && statue->state == StatueBrokenState::Break_1) {
    statue->state = StatueBrokenState::Break_2;
    play("break_2");
  } else if (fraction <= 0.75f && statue->state == StatueBrokenState::None) {
    statue->state = StatueBrokenState::Break_1;
    play("break_1");
  }
}

void Health::OnStatueAnimComplete(const std::string& anim) {
  if (anim != "dead" || !statue || endStarted) return;
  endStarted = true;
  // The argument is true when the enemy's statue fell, false when the player's did.
  if (auto* gc = rc::Scene::FindObjectOfType<GameController>()) gc->StartEndGame(!statue->isPlayer);
  GameController::isPause = true;
}

void Health::OnImmortal() {
  if (!statue || !statue->isPlayer) return;
  StartRoutine(ImmortalFor(15.f));
}

rc::Routine Health::ImmortalFor(float seconds) {
  immortal = true;
  co_await rc::Wait(seconds);
  immortal = false;
}

void Health::Heal(float percent) {
  if (hasHealthBar && barRoutine == 0) barRoutine = StartRoutine(ShowBar());
  // With a maximum of 200, 20 percent is 40 points, so 190 ends at 200 and not 230.
  healthPoints = std::min(maxHealthPoint, healthPoints + maxHealthPoint / 100.f * percent);
}

rc::Routine Health::ShowBar() {
  healthBarVisibleFor = showHealthBarTime;
  co_await rc::Wait(showHealthBarTime);
  healthBarVisibleFor = 0.f;
  barRoutine = 0;
}
