#pragma once
// Counts what happens in one battle for each side: units trained and spawned by class, gold
// mined, kills and damage credited to the class of the unit that dealt them.
#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Event.h"
#include "game/core/CharacterClass.h"

class PlayerController;
class EnemyController;

struct SideStats {
  std::map<CharacterClass, int> trained, spawned, kills;
  std::map<CharacterClass, double> damage;
  int goldMined = 0;
};

class BattleStats {
 public:
  SideStats player, enemy;
  int keysDropped = 0;

  /// Starts listening to the battle's armies and hits (call after the scene is built).
  void Attach(PlayerController* p, EnemyController* e);
  void Detach() { subscriptions.Clear(); }
  /// {"trained": {...}, "spawned": {...}, "kills": {...}, "damage": {...}, "goldMined": n}
  /// with every purchasable class present.
  static rc::Json ToJson(const SideStats& s);

 private:
  rc::SubscriptionBag subscriptions;
};
