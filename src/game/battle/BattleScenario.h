#pragma once
// Prepared battles for benchmarks and screenshots. "full-armies": both armies are filled to the
// troop cap with free troops of every class, then both are ordered to attack, so the armies
// meet at full strength in the middle of the field.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;
class EnemyController;

class BattleScenario : public rc::Component {
  RC_COMPONENT(BattleScenario)

 public:
  static constexpr const char* kFullArmies = "full-armies";
  /// The scenarios there are.
  static std::vector<std::string> Names() { return {kFullArmies}; }

  std::string scenario = kFullArmies;
  /// Troop indexes and counts each army is filled with (50 slots together).
  struct Group {
    int troopType;
    int count;
  };
  std::vector<Group> mix = {{3, 4}, {0, 12}, {2, 6}, {4, 8}, {1, 2}, {5, 2}};

  /// After the battle's own set-up, which may already have placed free miners.
  int ExecutionOrder() const override { return 50; }
  void Start() override;

 private:
  rc::Routine FillEnemy();
  rc::Routine OrderAttack();
  rc::Ref<PlayerController> player_;
  rc::Ref<EnemyController> enemy_;
};
