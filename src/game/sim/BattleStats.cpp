/*
 * Turns battle events into counts for each side and writes one side out as JSON. Attach hooks
 * handlers onto the two controllers and onto the events for gold and damage, which are shared by
 * all units; the handlers then fill the player and enemy members until Detach. They hold this
 * object's address, so it must neither move nor go away while attached.
 */
#include "game/sim/BattleStats.h"

#include <cmath>

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/units/Border.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

void BattleStats::Attach(PlayerController* p, EnemyController* e) {
  if (p) {
    subscriptions += p->unitCreatedEvent.Subscribe([this](CharacterController2D& u) { player.spawned[u.characterClass]++; });
    // This event carries a troop index, not a unit, so it is mapped to the class used as key.
    subscriptions += p->spawnTroopEvent.Subscribe(
        [this](int index) { player.trained[GameConstant::TroopIndexToClass(index)]++; });
  }
  if (e) {
    subscriptions += e->unitCreatedEvent.Subscribe([this](CharacterController2D& u) {
      enemy.spawned[u.characterClass]++;
      enemy.trained[u.characterClass]++;  // the enemy's purchases skip training
    });
    subscriptions += e->keyDroppedEvent.Subscribe([this] { keysDropped++; });
  }
  subscriptions += Border::goldDeliveredEvent().Subscribe([this](bool playerSide, int gold) {
    (playerSide ? player : enemy).goldMined += gold;
  });
  subscriptions += Health::damageEvent().Subscribe([this](Health& victim, CharacterController2D* dealer, float amount) {
    // Damage without a dealer is credited to neither side.
    if (!dealer) return;
    SideStats& side = dealer->isPlayerTrooper ? player : enemy;
    // A clone fights as a swordsman; credit its blows to Sword.
    CharacterClass c = dealer->characterClass;
    // Health is already reduced here. A hit of 50 that leaves -20 gives 30 before it, so only 30
    // is credited, and a hit on a victim already at or below zero adds nothing.
    float before = victim.healthPoints + amount;
    side.damage[c] += double(std::min(amount, std::max(before, 0.f)));
    // Only the blow that crosses zero is a kill, and only on a unit, so a falling statue adds
    // damage but no kill.
    if (before > 0.f && victim.healthPoints <= 0.f && victim.GetComponent<CharacterController2D>()) side.kills[c]++;
  });
}

rc::Json BattleStats::ToJson(const SideStats& s) {
  rc::Json out = rc::Json::object();
  auto ints = [](const std::map<CharacterClass, int>& m) {
    rc::Json j = rc::Json::object();
    for (int i = 0; i < GameConstant::NUMBER_OF_TROOP_TYPES; ++i) {
      CharacterClass c = GameConstant::TroopIndexToClass(i);
      auto it = m.find(c);
      j[std::string(ToString(c))] = it == m.end() ? 0 : it->second;
    }
    // Classes outside the troop index range appear only if something was counted for them, while
    // those within it are present even at 0.
    for (auto& [c, v] : m)
      if (!j.contains(std::string(ToString(c)))) j[std::string(ToString(c))] = v;
    return j;
  };
  rc::Json dmg = rc::Json::object();
  for (int i = 0; i < GameConstant::NUMBER_OF_TROOP_TYPES; ++i) {
    CharacterClass c = GameConstant::TroopIndexToClass(i);
    auto it = s.damage.find(c);
    // Rounded to a tenth only on output; the running sum keeps its precision.
    dmg[std::string(ToString(c))] = it == s.damage.end() ? 0.0 : std::round(it->second * 10.0) / 10.0;
  }
  for (auto& [c, v] : s.damage)
    if (!dmg.contains(std::string(ToString(c)))) dmg[std::string(ToString(c))] = std::round(v * 10.0) / 10.0;
  out["trained"] = ints(s.trained);
  out["spawned"] = ints(s.spawned);
  out["kills"] = ints(s.kills);
  out["damage"] = dmg;
  out["goldMined"] = s.goldMined;
  return out;
}
