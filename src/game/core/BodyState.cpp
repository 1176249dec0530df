/*
 * Converts BodyState to and from names and integers; a new state needs its name at the matching
 * place in the table.
 */
#include "game/core/BodyState.h"

#include "game/core/EnumText.h"

std::string_view ToString(BodyState value) { return enumtext::Name(value, kBodyStateNames); }

std::optional<BodyState> BodyStateFromName(std::string_view name) {
  return enumtext::FromName<BodyState>(name, kBodyStateNames);
}

std::optional<BodyState> BodyStateFromInt(long long value) { return enumtext::FromInt<BodyState>(value, kBodyStateNames); }
