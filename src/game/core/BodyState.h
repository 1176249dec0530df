#pragma once
// What a unit's body is doing this moment; drives which animation and behaviour run.
// None is the state before a unit has been placed on the field.
#include <array>
#include <optional>
#include <string_view>

enum class BodyState : int {
  Falling = 0,
  Working = 1,
  Moving = 2,
  Attacking = 3,
  Defending = 4,
  Idle = 5,
  None = 6,
};

/// Number of values; valid integers are 0 .. kBodyStateCount - 1.
inline constexpr int kBodyStateCount = 7;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 7> kBodyStateNames = {"Falling","Working","Moving","Attacking","Defending","Idle","None"};

/// The value's name ("Falling"), or "" for a number outside the enumeration.
std::string_view ToString(BodyState value);
/// The value with exactly this name, or nullopt.
std::optional<BodyState> BodyStateFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<BodyState> BodyStateFromInt(long long value);
