#pragma once
// Builds the unit templates of both armies from the scene settings, in troop-index order, so
// the slots an army takes for a spawn match those its unit releases at death.
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/CharacterClass.h"

class UnitTemplates {
 public:
  /// Templates by troop index (0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant,
  /// 6 Archer_Tower, then the summoned 7 Healer, 8 Spear_King, 9 Giant_King for the player).
  /// Classes the settings do not describe yet leave an empty handle.
  static std::vector<rc::Ref<rc::GameObject>> Build(const rc::JsonReader& units, bool playerSide);
  /// One template of `characterClass` for a side; nullptr when the settings lack the class.
  static rc::GameObject* BuildOne(const rc::JsonReader& units, CharacterClass characterClass, bool playerSide);
  /// Physics settings shared by every unit body.
  static void SetBodySettings(float mass, float linearDamping);
};
