#include "game/battle/BattleLayers.h"

#include "engine/physics/Physics2D.h"

void BattleLayers::Setup() {
  using rc::Physics2D;
  const int sensors[] = {kPlayerSensor, kEnemySensor};
  const int weapons[] = {kPlayerWeapon, kEnemyWeapon};
  const int arrows[] = {kPlayerArrow, kEnemyArrow};
  const int units[] = {kPlayerUnit, kEnemyUnit};
  // Bodies do not push each other and no hook acts on two bodies meeting.
  for (int a : units)
    for (int b : units) Physics2D::IgnoreLayerCollision(a, b);
  // Sensing areas, weapons and arrows act only on what they meet of the enemy's.
  for (const int* group : {sensors, weapons, arrows})
    for (const int* other : {sensors, weapons, arrows})
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) Physics2D::IgnoreLayerCollision(group[i], other[j]);
  // Ores and borders answer bodies and pickaxes only.
  for (int i = 0; i < 2; ++i) {
    Physics2D::IgnoreLayerCollision(kField, sensors[i]);
    Physics2D::IgnoreLayerCollision(kField, arrows[i]);
  }
  for (bool player : {true, false})
    for (int own : {Unit(player), Statue(player)}) {
      Physics2D::IgnoreLayerCollision(Sensor(player), own);
      Physics2D::IgnoreLayerCollision(Weapon(player), own);
      Physics2D::IgnoreLayerCollision(Arrow(player), own);
    }
}
