#pragma once
// One base value of a class in the stat table: health, damage, cost, training time and so on.
// Upgrades and enemy strength ratios are applied on top of these by the units.
#include <array>
#include <optional>
#include <string_view>

enum class Stat : int {
  Health = 0,
  Damage = 1,
  Cost = 2,
  TrainingTime = 3,
  BagSize = 4,
  AttackSpeed = 5,
  MovementSpeed = 6,
  SummonLimit = 7,
};

/// Number of values; valid integers are 0 .. kStatCount - 1.
inline constexpr int kStatCount = 8;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 8> kStatNames = {"Health","Damage","Cost","TrainingTime","BagSize","AttackSpeed","MovementSpeed","SummonLimit"};

/// The value's name ("Health"), or "" for a number outside the enumeration.
std::string_view ToString(Stat value);
/// The value with exactly this name, or nullopt.
std::optional<Stat> StatFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<Stat> StatFromInt(long long value);
