#pragma once
// The class of a unit or building on the battlefield; the integer is what saves and tables store.
// Player and enemy share the classes; the five Zombie_ kinds only appear on zombie days.
#include <array>
#include <optional>
#include <string_view>

enum class CharacterClass : int {
  Archer = 0,
  Archer_Tower = 1,
  Giant = 2,
  Giant_King = 3,
  Sword = 4,
  Wizard = 5,
  Spear = 6,
  Miner = 7,
  Statue = 8,
  Healer = 9,
  Spear_King = 10,
  Zombie_Archer = 11,
  Zombie_Giant = 12,
  Zombie_Normal = 13,
  Zombie_Run = 14,
  Zombie_Sword = 15,
  None = 16,
};

/// Number of values; valid integers are 0 .. kCharacterClassCount - 1.
inline constexpr int kCharacterClassCount = 17;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 17> kCharacterClassNames = {"Archer","Archer_Tower","Giant","Giant_King","Sword","Wizard","Spear","Miner","Statue","Healer","Spear_King","Zombie_Archer","Zombie_Giant","Zombie_Normal","Zombie_Run","Zombie_Sword","None"};

/// The value's name ("Archer"), or "" for a number outside the enumeration.
std::string_view ToString(CharacterClass value);
/// The value with exactly this name, or nullopt.
std::optional<CharacterClass> CharacterClassFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<CharacterClass> CharacterClassFromInt(long long value);
