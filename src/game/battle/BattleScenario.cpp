#include "game/battle/BattleScenario.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/input/InputController.h"
#include "game/core/GameConstant.h"

void BattleScenario::Start() {
  if (scenario != kFullArmies) return;
  player_ = rc::Scene::FindObjectOfType<PlayerController>();
  enemy_ = rc::Scene::FindObjectOfType<EnemyController>();
  if (PlayerController* p = player_.Get()) {
    // Free troops up to the cap, counting what the battle has placed already.
    int room = GameConstant::MAX_TROOP - p->numberOfTroops;
    for (const Group& g : mix) {
      const int slots = std::max(1, PlayerController::SlotsOf(g.troopType));
      const int n = std::min(g.count, room / slots);
      if (n > 0) p->StartSupportSpawn(g.troopType, n, true);
      room -= n * slots;
    }
  }
  // The armies meet in the middle of the field: look there.
  if (auto* input = rc::Scene::FindObjectOfType<InputController>()) {
    input->m_detaX = 0.f;
    input->ValidatePos(InputController::OFFSET_X);
  }
  StartRoutine(FillEnemy());
  StartRoutine(OrderAttack());
}

rc::Routine BattleScenario::FillEnemy() {
  // The computer's army buys at its home like in any battle, with the price paid for it.
  for (const Group& g : mix) {
    for (int i = 0; i < g.count; ++i) {
      EnemyController* e = enemy_.Get();
      if (!e) co_return;
      const float coins = e->coins, prepare = e->prepareTime;
      e->coins = 1e9f;
      e->prepareTime = 0.f;
      e->SpawnTroop(GameConstant::TroopIndexToClass(g.troopType));
      e->coins = coins;
      e->prepareTime = prepare;
      co_await rc::Wait(0.1f);
    }
  }
}

rc::Routine BattleScenario::OrderAttack() {
  co_await rc::Wait(4.f);
  if (PlayerController* p = player_.Get(); p && p->attackInteractable) p->OnAttackButtonClicked();
  if (EnemyController* e = enemy_.Get()) e->SetArmyStatus(ArmyStatus::Attack);
}
