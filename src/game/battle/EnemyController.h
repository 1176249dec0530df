#pragma once
// The computer's army in a normal battle: buys the next unit of its level's spawn script whenever
// gold comes in and it can afford it, answers the player's orders, and drops treasure keys.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/battle/Army.h"
#include "game/core/EnemySpawnerConfig.h"

class GameController;
class PlayerController;

class EnemyController : public Army {
  RC_COMPONENT(EnemyController)

 public:
  int maxKeyDropable = 1;
  float timeToGoBack = 10.f;

  std::shared_ptr<EnemySpawnerConfig> enemySpawnerConfig;  ///< the level's script, shared with the level table
  std::vector<EnemyCharacterLevelConfig> enemyCharacterLevelConfigs;
  std::vector<rc::Ref<CharacterController2D>> enemySpawnedTroops;
  float prepareTime = 0.f;
  float prepareTimer = 0.f;
  int keyDropped = 0;
  int tempKeyQuantity = 0;

  rc::Event<ArmyStatus> changeStatusEvent;
  static rc::Event<>& troopDeadEvent();
  /// A key was dropped (the battle view flies it; headless it is credited 1.5 s later).
  rc::Event<> keyDroppedEvent;

  bool IsPlayerSide() const override { return false; }
  rc::Event<ArmyStatus>& StatusEvent() override { return changeStatusEvent; }
  std::vector<rc::Ref<CharacterController2D>>& SpawnedTroops() override { return enemySpawnedTroops; }
  int EnemyClassLevel(CharacterClass c) const override;

  int ExecutionOrder() const override { return -80; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnCoinAdded();
  bool SpawnTroop(CharacterClass characterClass);
  void SetArmyStatus(ArmyStatus status);
  void OnPlayerChangeStatus(ArmyStatus playerStatus);
  void OnTroopDead() override;
  void DropKey();

 private:
  rc::Routine FallBack();
  rc::Routine CreditKey();
  rc::Ref<GameController> gameController;
  rc::Ref<PlayerController> playerController;
  rc::SubscriptionBag subscriptions;
};
