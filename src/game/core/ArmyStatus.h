#pragma once
// The order an army is under: hold its defence formation, advance on the enemy statue, or retreat.
// Both armies use it; the enemy switches to Attack when a spawn entry says so.
#include <array>
#include <optional>
#include <string_view>

enum class ArmyStatus : int {
  Defence = 0,
  Attack = 1,
  Back = 2,
};

/// Number of values; valid integers are 0 .. kArmyStatusCount - 1.
inline constexpr int kArmyStatusCount = 3;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 3> kArmyStatusNames = {"Defence","Attack","Back"};

/// The value's name ("Defence"), or "" for a number outside the enumeration.
std::string_view ToString(ArmyStatus value);
/// The value with exactly this name, or nullopt.
std::optional<ArmyStatus> ArmyStatusFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<ArmyStatus> ArmyStatusFromInt(long long value);
