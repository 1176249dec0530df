#pragma once
// What the player's and the enemy's armies share: anchors, the current order and its event, the
// living units, the troop-slot count, the defence formation and the unit templates. The unit
// controller talks to its army only through this.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/core/ArmyStatus.h"
#include "game/core/CharacterClass.h"
#include "game/core/DefencePositionConfig.h"

class CharacterController2D;

class Army : public rc::Component {
 public:
  // ---- scene settings ----------------------------------------------------------------------
  float coins = 0.f;  ///< battle gold
  std::vector<rc::Ref<rc::GameObject>> troopTemplates;  ///< by troop index
  rc::Ref<rc::GameObject> homePos, defencePos, oppositeStatue, border, oppositeBorder;
  DefencePositionConfig config;

  // ---- battle state ------------------------------------------------------------------------
  int numberOfTroops = 0;
  ArmyStatus armyStatus = ArmyStatus::Defence;

  virtual bool IsPlayerSide() const = 0;
  /// The order event every unit of this army follows.
  virtual rc::Event<ArmyStatus>& StatusEvent() = 0;
  /// Living units created by this army (towers excluded for the player).
  virtual std::vector<rc::Ref<CharacterController2D>>& SpawnedTroops() = 0;
  /// Called by every unit of this army when it dies, after its slots were released.
  virtual void OnTroopDead() {}
  /// The skin tier of an enemy class in this level (0 when none is set).
  virtual int EnemyClassLevel(CharacterClass) const { return 0; }

  rc::Vector3 GetHomePos() const { return PositionOf(homePos); }
  rc::Vector3 GetOppositeStatuePos() const { return PositionOf(oppositeStatue); }
  rc::Vector3 GetOppositeBorderPos() const { return PositionOf(oppositeBorder); }
  /// The defence line: where a unit that finds no formation slot defends.
  rc::Vector3 GetDefencePos() const { return PositionOf(defencePos); }
  virtual rc::Vector3 GetBorderPos() const { return PositionOf(border); }

  void AddCoins(float value) { coins += value; }
  float GetCoins() const { return coins; }
  int GetNumberOfTroop() const { return numberOfTroops; }
  void UpdateNumberOfTroop(int delta) { numberOfTroops += delta; }
  /// Frees every defence position of the formation.
  void ReleaseDefPos();
  /// The template of a troop index, or nullptr when the index has none.
  rc::GameObject* TemplateAt(int troopIndex) const;
  /// Every unit of the list that still exists and is alive, for priority 0..4 in that order,
  /// claims a slot (after an order release).
  void ReassignDefencePositions();
  /// Every unit this army creates, trained or free, towers and clones (statistics, the view).
  rc::Event<CharacterController2D&> unitCreatedEvent;
  void OnUnitCreated(CharacterController2D& unit) { unitCreatedEvent.Raise(unit); }
  /// Removes a unit from the spawned list (its death).
  void RemoveSpawned(CharacterController2D* unit);

 protected:
  static rc::Vector3 PositionOf(const rc::Ref<rc::GameObject>& o);
};
