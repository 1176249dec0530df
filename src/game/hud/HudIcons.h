#pragma once
// The game-icons names the battle's interface draws, in one place so every screen uses the
// same picture for a class or an order.
#include <array>

struct HudIcons {
  /// By troop index: 0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant.
  static constexpr std::array<const char*, 6> kTroops = {"broadsword", "wizard-staff", "spear-hook",
                                                         "war-pick",   "bow-arrow",    "giant"};
  static constexpr const char* kDefence = "shield";
  static constexpr const char* kAttack = "crossed-swords";
  static constexpr const char* kBack = "return-arrow";
  static constexpr const char* kCoins = "two-coins";
  static constexpr const char* kTroopCounter = "spartan-helmet";
  static constexpr const char* kLock = "padlock";
  static constexpr const char* kRefund = "cancel";

  static const char* Troop(int troopIndex) {
    return troopIndex >= 0 && troopIndex < int(kTroops.size()) ? kTroops[size_t(troopIndex)] : "cancel";
  }
};
