#pragma once
// The battlefield theme chosen for a level range in the map table.
// Only the look of the field depends on it.
#include <array>
#include <optional>
#include <string_view>

enum class MapType : int {
  Normal = 0,
  Fog = 1,
  Lava = 2,
  Snow = 3,
  Meadow = 4,
};

/// Number of values; valid integers are 0 .. kMapTypeCount - 1.
inline constexpr int kMapTypeCount = 5;

/// The value names, indexed by integer value; used verbatim in saved keys.
inline constexpr std::array<std::string_view, 5> kMapTypeNames = {"Normal","Fog","Lava","Snow","Meadow"};

/// The value's name ("Normal"), or "" for a number outside the enumeration.
std::string_view ToString(MapType value);
/// The value with exactly this name, or nullopt.
std::optional<MapType> MapTypeFromName(std::string_view name);
/// The value stored as this integer, or nullopt when none has it.
std::optional<MapType> MapTypeFromInt(long long value);
