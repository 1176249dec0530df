#pragma once
// A scripted player for the simulator and --autoplay. A policy acts only as a player can: buy
// what is unlocked and affordable, refund what is queued, and press an order button that is
// shown and interactable. The helpers below are the only way a policy touches the battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlayerController;
class EnemyController;
class CharacterController2D;

struct BattleView {
  PlayerController& player;
  EnemyController* enemy;  ///< absent in zombie battles
  float seconds;           ///< battle time so far
  const std::vector<int>& lockedButtons;  ///< purchase-row positions locked in this level
  /// The first level shows only the attack button (no defence, no retreat).
  bool defenceAndBackShown = true;
};

class PlayerPolicy {
 public:
  enum Order { kDefence = 0, kAttack = 1, kBack = 2 };

  virtual ~PlayerPolicy() = default;
  /// Called once per frame while the battle runs. Allocates nothing in steady state.
  virtual void Act(const BattleView& view) = 0;

  /// "idle", "miners-swords", "all-classes", "rush", "turtle", "balanced" or "random" (which
  /// draws from its own generator seeded with `seed`, never from the game's); nullptr for an
  /// unknown name.
  static std::unique_ptr<PlayerPolicy> Create(const std::string& name, uint64_t seed);
  static std::vector<std::string> Names();

  /// One living fighter's share of PlayerStrength: sqrt(hit points x damage per second).
  static float UnitStrength(const CharacterController2D& unit);

 protected:
  /// True at most once every `interval` seconds of battle time (a player looks at the field
  /// and presses a few times a second, not every frame); `nextAt` is the policy's own clock.
  static bool Ready(const BattleView& view, float& nextAt, float interval);
  /// The purchase button of `troopType` exists, is unlocked in this level and has a unit
  /// behind it.
  static bool IsAvailable(const BattleView& view, int troopType);
  /// Available, affordable and within the troop cap.
  static bool CanBuy(const BattleView& view, int troopType);
  /// Buys `troopType` when CanBuy allows it.
  static bool TryBuy(const BattleView& view, int troopType);
  /// Refunds the last queued `troopType`, when one is queued.
  static bool TryRefund(const BattleView& view, int troopType);
  /// Presses an order button when it is shown and interactable.
  static bool Press(const BattleView& view, int order);
  static bool CanPress(const BattleView& view, int order);
  static int CountAlive(const BattleView& view, int troopType);
  static int Queued(const BattleView& view, int troopType);
  /// Living units of an army other than miners, towers and summoned clones.
  static int PlayerFighters(const BattleView& view);
  static int EnemyFighters(const BattleView& view);
  /// Fighting strength of the living fighters of a side: the sum over units of
  /// sqrt(hit points x damage per second), so that doubling an army quadruples its square,
  /// as numbers do in a melee. `nearX` limits it to units at or behind that x as seen from the
  /// player's statue (player-side x grows toward the enemy); use a large value for all.
  static float PlayerStrength(const BattleView& view, float nearX = 1e9f);
  static float EnemyStrength(const BattleView& view, float nearX = 1e9f);
  /// The x of the player's defence line (enemy units past it threaten the statue).
  static float DefenceLineX(const BattleView& view);
};
