#pragma once
// The physics layers of a battle and which of them are tested against each other. Only pairs
// some trigger hook acts on are tested: a sensing area meets enemy bodies and the enemy statue,
// a weapon or an arrow meets enemy bodies and the enemy statue, a pickaxe meets the ores, and
// bodies meet ores, borders and statues (gold hand-in, draw order). Nothing of a side senses or
// hits its own side, and sensing areas, weapons and arrows never meet each other. Anything on
// the default layer still meets everything.
#include "engine/core/GameObject.h"

class BattleLayers {
 public:
  static constexpr int kDefault = 0;  ///< explosions, and whatever sets no layer
  static constexpr int kField = 1;    ///< gold ores and borders
  static constexpr int kPlayerStatue = 2, kEnemyStatue = 3;
  static constexpr int kPlayerUnit = 8, kEnemyUnit = 9;      ///< unit bodies
  static constexpr int kPlayerSensor = 10, kEnemySensor = 11;  ///< sensing areas
  static constexpr int kPlayerWeapon = 12, kEnemyWeapon = 13;  ///< weapons and pickaxes
  static constexpr int kPlayerArrow = 14, kEnemyArrow = 15;

  static constexpr int Statue(bool playerSide) { return playerSide ? kPlayerStatue : kEnemyStatue; }
  static constexpr int Unit(bool playerSide) { return playerSide ? kPlayerUnit : kEnemyUnit; }
  static constexpr int Sensor(bool playerSide) { return playerSide ? kPlayerSensor : kEnemySensor; }
  static constexpr int Weapon(bool playerSide) { return playerSide ? kPlayerWeapon : kEnemyWeapon; }
  static constexpr int Arrow(bool playerSide) { return playerSide ? kPlayerArrow : kEnemyArrow; }

  /// Sets the layer matrix of the physics world. Idempotent; call before a battle scene is built.
  static void Setup();
};
