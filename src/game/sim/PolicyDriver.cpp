/*
 * Start looks up the controllers, both statues and the level's locked indices once, and Update
 * hands the policy a fresh BattleView each frame until BattleOver reports a decided battle.
 */
#include "game/sim/PolicyDriver.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainModel.h"
#include "game/sim/PlayerPolicy.h"
#include "game/units/Health.h"

void PolicyDriver::Start() {
  player_ = rc::Scene::FindObjectOfType<PlayerController>();
  enemy_ = rc::Scene::FindObjectOfType<EnemyController>();
  game_ = rc::Scene::FindObjectOfType<GameController>();
  if (GameController* gc = game_.Get()) {
    statues_ = {gc->playerStatue, gc->enemyStatue};
    locked_ = MainModel::levelConfig.GetDeactivateIndexs(gc->GetLevel());
  }
  startTime_ = rc::Time::time();
}

// The controller's flag is not the only sign: a statue whose Health is dead ends the battle too,
// while an empty statue reference is skipped and does not count as fallen.
bool PolicyDriver::BattleOver() const {
  if (GameController* gc = game_.Get(); gc && gc->battleEnded) return true;
  for (const auto& s : statues_)
    if (rc::GameObject* o = s.Get())
      if (auto* h = o->GetComponent<Health>(); h && h->IsDead()) return true;
  return false;
}

void PolicyDriver::Update() {
  PlayerController* p = player_.Get();
  if (!policy || !p || BattleOver()) return;
  policy->Act(BattleView{*p, enemy_.Get(), float(rc::Time::time() - startTime_), locked_});
}
