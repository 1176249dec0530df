#pragma once
// Lets a simulator policy play the player's side of a battle in the game (--autoplay): once a
// frame, until a statue falls, the policy acts as a player could (see PlayerPolicy).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerPolicy;
class PlayerController;
class EnemyController;
class GameController;

class PolicyDriver : public rc::Component {
  RC_COMPONENT(PolicyDriver)

 public:
  /// Shared so a clone (never made in practice) would drive the same policy.
  std::shared_ptr<PlayerPolicy> policy;

  /// Before the armies' own updates, as the simulator acts before each frame.
  int ExecutionOrder() const override { return -95; }
  void Start() override;
  void Update() override;

 private:
  bool BattleOver() const;
  rc::Ref<PlayerController> player_;
  rc::Ref<EnemyController> enemy_;
  rc::Ref<GameController> game_;
  std::vector<rc::Ref<rc::GameObject>> statues_;
  std::vector<int> locked_;
  double startTime_ = 0.0;
};
