/*
 * Converts stats to and from names and integers, with kStatNames as the one table behind all three
 * functions.
 */
#include "game/core/Stat.h"

#include "game/core/EnumText.h"

std::string_view ToString(Stat value) { return enumtext::Name(value, kStatNames); }

std::optional<Stat> StatFromName(std::string_view name) {
  return enumtext::FromName<Stat>(name, kStatNames);
}

std::optional<Stat> StatFromInt(long long value) { return enumtext::FromInt<Stat>(value, kStatNames); }
