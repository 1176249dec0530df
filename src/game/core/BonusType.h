#pragma once
// The six kinds of buff item: two timed buffs and four summons.
// Each kind's name is also the save-store key of the count of that item held.
#include <array>
#include <optional>
#include <string_view>

enum class BonusType : int {
  IncreaseAttackSpeed = 0,
  IncreaseTrainingTime = 1,
  SummonSwordman = 2,
  SummonHealer = 3,
  SummonSpearKing = 4,
  SummonGiantKing = 5,
};

/// Number of values; valid integers are 0 .. kBonusTypeCount - 1.
inline constexpr int kBonusTypeCount = 6;

/// The value names, indexed by integer value; used verbatim as the item count keys.
inline constexpr std::array<std::string_view, 6> kBonusTypeNames = {
    "IncreaseAttackSpeed", "IncreaseTrainingTime", "SummonSwordman", "SummonHealer", "SummonSpearKing", "SummonGiantKing"};

/// The value's name ("SummonHealer"), or "" for a number outside the enumeration.
std::string_view ToString(BonusType value);
/// The value with exactly this name, or nullopt.
std::optional<BonusType> BonusTypeFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<BonusType> BonusTypeFromInt(long long value);
