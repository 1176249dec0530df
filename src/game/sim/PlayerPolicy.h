#pragma once
// A scripted player for the simulator and --autoplay. A policy acts only as a player can: buy
// what is unlocked and affordable, refund, and press an order button that is interactable.
#include <memory>
#include <string>
#include <vector>

class PlayerController;
class EnemyController;

struct BattleView {
  PlayerController& player;
  EnemyController* enemy;  ///< absent in zombie battles
  float seconds;           ///< battle time so far
  std::vector<int> lockedButtons;
};

class PlayerPolicy {
 public:
  virtual ~PlayerPolicy() = default;
  /// Called once per frame.
  virtual void Act(const BattleView& view) = 0;

  /// "idle", "miners-swords", ...; nullptr for an unknown name.
  static std::unique_ptr<PlayerPolicy> Create(const std::string& name, unsigned seed);
  static std::vector<std::string> Names();

 protected:
  /// Buys `troopType` if the row allows it (unlocked, affordable, under the cap).
  static bool TryBuy(const BattleView& view, int troopType);
  static bool Press(const BattleView& view, int order);  // 0 Defence, 1 Attack, 2 Back
  static int CountAlive(const BattleView& view, int troopType);
  static int Queued(const BattleView& view, int troopType);
};
