#pragma once
// The miner's class part: chooses the nearest ore with a free slot, swings its pickaxe until
// the bag is full, carries the gold to its border and goes back for more.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/units/ClassPart.h"

class GoldOre;

class Miner : public ClassPart {
  RC_COMPONENT(Miner)

 public:
  int maxGold = 100;
  int numberOfGold = 0;
  bool isBuffing = false;
  float bonusAnimSpeed = 0.f;
  bool lastSlot = false;  ///< false: left slot, true: right slot of the target ore

  // The floating "+N" label shown at a hand-in (drawn by the battle view).
  bool goldTextVisible = false;
  int goldTextAmount = 0;
  rc::Vector3 goldTextFrom{}, goldTextTo{};
  float goldTextAge = 0.f;
  bool pickaxeVisible = true;
  bool speedFxPlaying = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Attack() override;
  void OnAttackEvent() override;
  void OnRetreat() override { FreeMiningSlot(); }
  void OnReturnToWork() override { ChooseOre(true); }
  void OnUnitDied() override;
  void ChooseOre(bool fromHome);
  void TakeGold(int amount);
  void FreeMiningSlot();
  /// Leaves the worker list of its ore (at death).
  void LeaveOreWorkers();
  void ShowGoldText(float x, float y);
  void ResetGold() { numberOfGold = 0; pickaxeVisible = true; }
  bool IsFull() const { return numberOfGold >= maxGold; }
  int GetNumberOfGold() const { return numberOfGold; }
  void PlaySpeedFX() { speedFxPlaying = true; }
  void StopSpeedFX() { speedFxPlaying = false; }
  void SetBonusMaxGold(int v) { maxGold += v; }
  GoldOre* GetTargetOre() const;
  void RemoveTargetOre() { targetOre.Reset(); }
  bool HasOre() const { return bool(targetOre); }

 private:
  void FindNearestOre();
  void OnReachDestination();
  void CallAnotherMiner();

  std::vector<rc::Ref<GoldOre>> goldOres;
  rc::Ref<GoldOre> targetOre;
  rc::Ref<GoldOre> workerOf;  // the ore whose worker list holds us
  rc::SubscriptionBag subscriptions;
};
