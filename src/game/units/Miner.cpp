/*
 * A miner reserves a slot at the nearest usable ore, walks there and swings in a loop while
 * TakeGold fills the bag. A full bag sends it to its border and frees the slot, which is offered
 * at once to another miner without an ore. targetOre together with lastSlot is the reservation, so
 * both must stay unchanged until FreeMiningSlot has used them. Retreat and death release the slot
 * through the same method.
 */
#include "game/units/Miner.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/SoundManager.h"
#include "game/battle/Army.h"
#include "game/units/CharacterController2D.h"
#include "game/units/GoldOre.h"

void Miner::Awake() {
  ClassPart::Awake();
  goldOres.clear();
  for (GoldOre* ore : rc::Scene::FindObjectsOfType<GoldOre>(true)) goldOres.emplace_back(ore);
  goldTextVisible = false;
}

void Miner::Start() {
  CharacterController2D* unit = characterController;
  if (!unit) return;
  unit->ActiveObserver(false);
  numberOfGold = 0;
  Army* army = unit->GetArmy();
  // A miner that spawns while its army is ordered back takes no slot; OnReturnToWork chooses an
  // ore later.
  if (!army || army->armyStatus != ArmyStatus::Back) ChooseOre(true);
  subscriptions += unit->reachDestinationEvent.Subscribe([this] { OnReachDestination(); });
  maxGold = int(unit->bagSize);
  if (unit->IsPlayerTrooper()) speedFxPlaying = isBuffing;
}

void Miner::OnDestroy() { subscriptions.Clear(); }

void Miner::Update() {
  if (goldTextVisible) {
    goldTextAge += rc::Time::deltaTime();
    if (goldTextAge >= 2.f) goldTextVisible = false;
  }
}

// Leaves the result in targetOre, which stays empty when no ore has both gold and a free slot.
void Miner::FindNearestOre() {
  targetOre.Reset();
  float best = 0.f;
  rc::Vector3 pos = transform().position();
  for (auto& ref : goldOres) {
    GoldOre* ore = ref.Get();
    if (!ore || !ore->CanMine()) continue;
    float d = rc::Vector3::Distance(pos, ore->transform().position());
    if (!targetOre || d < best) {  // strictly smaller: the earlier ore wins a tie
      targetOre = ore;
      best = d;
    }
  }
}

void Miner::ChooseOre(bool fromHome) {
  CharacterController2D* unit = characterController;
  if (!unit) return;
  FindNearestOre();
  GoldOre* ore = targetOre.Get();
  if (!ore) {
    // Without an ore, a miner out in the field walks to its border, while one called with fromHome
    // set stays where it is.
    if (!fromHome) unit->GoToBorder();
    return;
  }
  rc::GameObject* slot = nullptr;
  // The slot is taken when chosen, not on arrival, so two miners never walk to the same one. The
  // left slot goes first.
  if (ore->isLSAvailable) {
    slot = ore->leftSlot();
    ore->isLSAvailable = false;
    lastSlot = false;
  } else if (ore->isRSAvailable) {
    slot = ore->rightSlot();
    ore->isRSAvailable = false;
    lastSlot = true;
  } else {
    return;
  }
  unit->SetTarget(slot);
  ore->workers.emplace_back(this);
  workerOf = ore;
}

void Miner::OnReachDestination() {
  if (!targetOre || !characterController) return;
  // Turns the miner toward the rock: from the right slot it faces left, from the left slot right.
  characterController->transform().localScale.x = lastSlot ? -1.f : 1.f;
}

void Miner::Attack() {
  CharacterController2D* unit = characterController;
  if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
  unit->SetAnimation(0, "attack", true);
  unit->SetAnimationSpeed(unit->attackSpeed + bonusAnimSpeed);
  unit->bodyState = BodyState::Attacking;
}

void Miner::OnAttackEvent() { SoundManager::PlaySound("miner_pickaxe_impact", false, false); }

void Miner::OnUnitDied() {
  // Goes through workerOf, not targetOre, because a miner killed on the way home has already
  // cleared targetOre.
  LeaveOreWorkers();
  FreeMiningSlot();
}

void Miner::TakeGold(int amount) {
  numberOfGold += amount;
  if (numberOfGold < maxGold) return;
  pickaxeVisible = false;
  // Cuts off the excess: with a bag of 90, the fifth hit of 20 makes 100, which is stored as 90.
  numberOfGold = maxGold;
  CharacterController2D* unit = characterController;
  Army* army = unit ? unit->GetArmy() : nullptr;
  if (unit && (!army || army->armyStatus != ArmyStatus::Back)) {
    unit->GoToBorder();  // the walk home ("go_back") also ends the mining state
  }
  FreeMiningSlot();
}

void Miner::FreeMiningSlot() {
  GoldOre* ore = targetOre.Get();
  if (!ore) return;
  // The flag must be set before CallAnotherMiner, whose ChooseOre looks for a free slot.
  if (lastSlot) ore->isRSAvailable = true;
  else ore->isLSAvailable = true;
  targetOre.Reset();
  CallAnotherMiner();
  if (characterController) {
    characterController->SetAnimationSpeed(1.f);
    // The swing that filled the bag (or emptied the ore) never ends, so its pickaxe would stay
    // out and strike every ore on the way.
    characterController->ActiveWeapon(false);
  }
}

void Miner::LeaveOreWorkers() {
  if (GoldOre* ore = workerOf.Get()) ore->RemoveWorker(this);
  workerOf.Reset();
}

void Miner::CallAnotherMiner() {
  // Calls at most one miner, since one slot was freed; dead, full and retreating miners and those
  // that have an ore are passed over.
  for (Miner* other : rc::Scene::FindObjectsOfType<Miner>()) {
    if (other == this || other->HasOre()) continue;
    CharacterController2D* u = other->characterController;
    if (!u || u->IsDead()) continue;
    if (other->IsFull() || u->GetStatus() == ArmyStatus::Back) continue;
    other->ChooseOre(true);
    return;
  }
}

void Miner::ShowGoldText(float x, float y) {
  goldTextVisible = true;
  // Copies the bag's content, so this has to be called before ResetGold empties it.
  goldTextAmount = numberOfGold;
  goldTextAge = 0.f;
  goldTextFrom = transform().position();
  goldTextTo = rc::Vector3(x, y, transform().position().z);
}

GoldOre* Miner::GetTargetOre() const { return targetOre.Get(); }
