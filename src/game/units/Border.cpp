/*
 * Sorts what enters the trigger: a miner carrying gold hands it in if it belongs to this side, and
 * an archer coming from its home side gets its observer switched on. A miner with gold never
 * reaches the archer part, even at the other side's border. Both events are static and so shared
 * by the borders, which is why goldDeliveredEvent carries the side.
 */
#include "game/units/Border.h"

#include "engine/physics/Collider2D.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Miner.h"

rc::Event<>& Border::addCoinEvent() {
  static rc::Event<> e;
  return e;
}

rc::Event<bool, int>& Border::goldDeliveredEvent() {
  static rc::Event<bool, int> e;
  return e;
}

void Border::OnTriggerEnter2D(rc::Collider2D& other) {
  rc::GameObject& obj = other.gameObject();
  auto* unit = obj.GetComponent<CharacterController2D>();
  if (auto* miner = obj.GetComponent<Miner>(); miner && miner->GetNumberOfGold() != 0) {
    rc::Vector3 here = transform().position();
    if (isPlayerSide && obj.tag == "Player Trooper") {
      PlayerController* army = playerController.Get();
      if (!army) return;
      if (unit) unit->SetTarget(nullptr);
      army->AddCoins(float(miner->GetNumberOfGold()));
      goldDeliveredEvent().Raise(true, miner->GetNumberOfGold());
      miner->ShowGoldText(here.x, here.y + 4.f);
      // Emptied only after the payment, the event and the text have read the amount; with zero
      // gold another entry pays nothing.
      miner->ResetGold();
      if (army->armyStatus != ArmyStatus::Back) miner->ChooseOre(true);
    } else if (!isPlayerSide && obj.tag == "Enemy Trooper") {
      EnemyController* army = enemyController.Get();
      if (!army) return;
      if (unit) unit->SetTarget(nullptr);
      army->AddCoins(float(miner->GetNumberOfGold()));
      goldDeliveredEvent().Raise(false, miner->GetNumberOfGold());
      addCoinEvent().Raise();
      miner->ResetGold();
      if (army->armyStatus != ArmyStatus::Back) miner->ChooseOre(true);
    }
    return;
  }
  if (unit && unit->GetCharacterClass() == CharacterClass::Archer) {
    float bx = transform().position().x, x = obj.transform.position().x;
    // The player's home lies to the left, so a player archer entering from a smaller x is walking
    // out; for the enemy it is mirrored.
    if (isPlayerSide && unit->IsPlayerTrooper() && x < bx) unit->ActiveObserver(true);
    if (!isPlayerSide && !unit->IsPlayerTrooper() && x > bx) unit->ActiveObserver(true);
  }
}
