#pragma once
// Everything the battle decides by a unit's class, in one constant table indexed by the class:
// how the unit controller moves it, whether it holds a defence slot, senses, falls, relaxes,
// arms its weapon on an animation event, what it weighs in troop slots and which skin it wears.
// What a table cannot hold (summoning, mining, healing, shooting) is done by the class part's
// hooks. A new class, troop or zombie kind, is one row here plus its class part.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/CharacterClass.h"

/// How a unit answers its army's orders.
enum class UnitRole : std::uint8_t {
  None,     ///< not driven by the unit controller (statues, zombies, None)
  Fighter,  ///< Defence: to its slot; Attack: to the enemy statue; Back: home
  Worker,   ///< keeps working on Attack and Defence (miners), walks home on Back
  Tower,    ///< stands at home on Attack and Defence, just behind its border on Back
};

/// What standing idle does to the sensing area.
enum class IdleSensing : std::uint8_t {
  OnUnlessBack,  ///< on, or off while the army retreats
  OnWhenBack,    ///< switched on while the army retreats, else left alone (towers)
  Unchanged,     ///< left alone (miners never sense; healers keep what the order gave them)
};

/// The player's daily counter an enemy of this class adds to when it dies.
enum class DailyKill : std::uint8_t { None, Sword, Spear };

struct ClassRules {
  CharacterClass characterClass;
  UnitRole role;
  std::string_view moveAnimation;  ///< looped while walking
  bool holdsDefenceSlot;           ///< takes a formation slot and walks back to it after a fight
  bool sensingOffAtStart;          ///< the sensing area starts switched off
  std::string_view relaxAnimation; ///< played 10 to 20 s into an idle; "" for no relax timer
  bool knockedDown;                ///< falls when an explosion survives it
  bool weaponOnEvent;              ///< an attack animation's event switches the weapon on
  int troopSlots;                  ///< army slots it takes (and frees at death)
  bool choosesTargets;             ///< its sensing area picks enemies
  bool canBeChosen;                ///< enemies' sensing areas may pick it
  bool sensesOnAttackOrder;        ///< an Attack order switches its sensing on
  IdleSensing idleSensing;
  bool shotChain;                  ///< attacks as "attack_1" > "attack_2" > "attack_3" (arrow) > "attack_4"
  bool stomps;                     ///< "attack_2" and "attack_3" are its fights (giants)
  std::string_view workAnimation;  ///< heal or summon: its end frees the body; "" for none
  bool facesTarget;                ///< turns towards its target while closing in (miners face their ore)
  bool healable;                   ///< a healer's heal reaches it (healers do not heal each other)
  std::string_view playerSkin;     ///< a player unit's fixed skin; "" to use playerSkinPrefix + tier - 1
  std::string_view playerSkinPrefix;
  DailyKill dailyKill;
};

namespace class_rules_detail {
using enum UnitRole;
using enum IdleSensing;
constexpr DailyKill kNoKill = DailyKill::None;
using C = CharacterClass;

// A row for a class the unit controller does not drive: it holds nothing, does nothing, weighs
// nothing, and can still be a target.
constexpr ClassRules Inert(CharacterClass c) {
  return {c, UnitRole::None, "", false, false, "", false, false, 0, false, true, false, Unchanged,
          false, false, "", false, false, "", "", kNoKill};
}

// clang-format off
inline constexpr std::array<ClassRules, kCharacterClassCount> kTable = {{
  // class          role     move        slot   senseOff relax    falls  weapon slots chooses chosen atkSense idle          shots  stomps work               faces  healed skin            prefix          daily
  {C::Archer,       Fighter, "run_30fr", true,  true,    "relax", true,  false, 1,    true,   true,  true,    OnUnlessBack, true,  false, "",                true,  true,  "",             "black_",       kNoKill},
  {C::Archer_Tower, Tower,   "run_30fr", false, true,    "",      false, true,  0,    true,   false, false,   OnWhenBack,   true,  false, "",                true,  true,  "",             "tower_black_", kNoKill},
  {C::Giant,        Fighter, "walk",     true,  false,   "",      false, false, 4,    true,   true,  true,    OnUnlessBack, false, true,  "",                true,  true,  "",             "black_",       kNoKill},
  {C::Giant_King,   Fighter, "walk",     true,  false,   "",      false, false, 4,    true,   true,  true,    OnUnlessBack, false, true,  "",                true,  true,  "black_king",   "black_",       kNoKill},
  {C::Sword,        Fighter, "run_30fr", true,  false,   "relax", true,  true,  1,    true,   true,  true,    OnUnlessBack, false, false, "",                true,  true,  "",             "black_",       DailyKill::Sword},
  {C::Wizard,       Fighter, "walk",     true,  false,   "idle2", false, false, 3,    true,   true,  true,    OnUnlessBack, false, false, "magic_evocation", true,  true,  "",             "black_",       kNoKill},
  {C::Spear,        Fighter, "run_30fr", true,  false,   "relax", true,  true,  2,    true,   true,  true,    OnUnlessBack, false, false, "",                true,  true,  "",             "black_",       DailyKill::Spear},
  {C::Miner,        Worker,  "go_back",  false, true,    "",      true,  true,  1,    false,  true,  false,   Unchanged,    false, false, "",                false, true,  "",             "black_",       kNoKill},
  Inert(C::Statue),
  {C::Healer,       Fighter, "walk",     true,  false,   "",      false, false, 0,    true,   true,  false,   Unchanged,    false, false, "attack",          true,  false, "default",      "black_",       kNoKill},
  {C::Spear_King,   Fighter, "run_30fr", true,  false,   "",      false, true,  0,    true,   true,  true,    OnUnlessBack, false, false, "",                true,  true,  "black_legend", "black_",       kNoKill},
  Inert(C::Zombie_Archer),
  Inert(C::Zombie_Giant),
  Inert(C::Zombie_Normal),
  Inert(C::Zombie_Run),
  Inert(C::Zombie_Sword),
  Inert(C::None),
}};
// clang-format on

constexpr bool RowsInClassOrder() {
  for (int i = 0; i < kCharacterClassCount; ++i)
    if (static_cast<int>(kTable[static_cast<std::size_t>(i)].characterClass) != i) return false;
  return true;
}
static_assert(RowsInClassOrder(), "every class has its row, at its own index");
}  // namespace class_rules_detail

/// The rules of a class; a value outside the enumeration reads as None.
constexpr const ClassRules& RulesOf(CharacterClass c) {
  const int i = static_cast<int>(c);
  const int row = (i >= 0 && i < kCharacterClassCount) ? i : static_cast<int>(CharacterClass::None);
  return class_rules_detail::kTable[static_cast<std::size_t>(row)];
}
