#pragma once
// Which mode a battle belongs to: the level campaign or the zombie survival days.
// Keys that are kept per mode carry the mode's name.
#include <array>
#include <optional>
#include <string_view>

enum class PlayMode : int {
  Normal = 0,
  Zombie = 1,
};

/// Number of values; valid integers are 0 .. kPlayModeCount - 1.
inline constexpr int kPlayModeCount = 2;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 2> kPlayModeNames = {"Normal","Zombie"};

/// The value's name ("Normal"), or "" for a number outside the enumeration.
std::string_view ToString(PlayMode value);
/// The value with exactly this name, or nullopt.
std::optional<PlayMode> PlayModeFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<PlayMode> PlayModeFromInt(long long value);
