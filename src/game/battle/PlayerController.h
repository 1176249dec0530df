#pragma once
// The player's army in a battle: battle gold and troop count, the training queue (one troop at a
// time, in purchase order), free troops from support and rescue, and the three army orders.
#include <vector>

#include "engine/core/Event.h"
#include "game/battle/Army.h"
#include "game/core/RemainTroopData.h"

class PlayerController : public Army {
  RC_COMPONENT(PlayerController)

 public:
  rc::Vector3 middleSpawnPos{};
  std::vector<rc::Ref<CharacterController2D>> spawnedTroops;
  std::vector<int> troopTypeToSpawn;  ///< the training queue
  float timer = 0.f;

  rc::Event<ArmyStatus> playerChangeStatusEvent;
  rc::Event<int> buyTroopEvent, refundTroopEvent, spawnTroopEvent;
  /// A purchase was refused: true when for gold, false when for the troop cap (icon flashes).
  rc::Event<bool> purchaseRefusedEvent;
  /// Training progress of the queue head: (troop index, fraction remaining); index -1 when idle.
  rc::Event<int, float> trainingOutlineEvent;
  /// Which order buttons may be pressed (Defence, Attack, Back).
  bool defendInteractable = false, attackInteractable = true, backInteractable = true;

  bool IsPlayerSide() const override { return true; }
  rc::Event<ArmyStatus>& StatusEvent() override { return playerChangeStatusEvent; }
  std::vector<rc::Ref<CharacterController2D>>& SpawnedTroops() override { return spawnedTroops; }
  rc::Vector3 GetBorderPos() const override;

  int ExecutionOrder() const override { return -90; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void BuyTroop(int troopType);
  void RefundTroop(int troopType);
  void OnDefenceButtonClicked();
  void OnAttackButtonClicked();
  void OnBackButtonClicked();
  /// Starts the routine that places `amount` free troops of a troop index.
  void StartSupportSpawn(int troopType, int amount, bool fromHome);
  rc::Routine SpawnSupport(int troopType, int amount, bool fromHome);
  void SpawnFreeTroop(int troopType, int amount) { StartSupportSpawn(troopType, amount, true); }
  void OnImmortal();
  void OnBonusCoin(int value) { AddCoins(float(value)); }
  void OnSpawnRemainTroop(const std::vector<RemainTroopData>& records);
  rc::Routine SpawnRemainTroop(std::vector<RemainTroopData> records);

  float GetCost(int troopType) const;
  float GetTrainingTime(int troopType) const;
  void SetTimer(float value) { timer = value; }
  /// Slots a purchase of this troop index takes (none above index 5).
  static int SlotsOf(int troopType);
  int TowerCount() const;

 private:
  void Order(ArmyStatus status);
  void BuildTowers();
  void RemoveTowers();
  CharacterController2D* CreateUnit(int troopType, rc::Vector3 at, int countedSlots);
  rc::Vector3 HomeSpawnPoint() const;
  rc::Routine IdleSound();
  rc::RoutineId soundIdleRoutine = 0;
  rc::SubscriptionBag subscriptions;
};
