/*
 * Converts PlayMode to and from its name or integer through the enumtext helpers, which are handed
 * kPlayModeNames.
 */
#include "game/core/PlayMode.h"

#include "game/core/EnumText.h"

std::string_view ToString(PlayMode value) { return enumtext::Name(value, kPlayModeNames); }

std::optional<PlayMode> PlayModeFromName(std::string_view name) {
  return enumtext::FromName<PlayMode>(name, kPlayModeNames);
}

std::optional<PlayMode> PlayModeFromInt(long long value) { return enumtext::FromInt<PlayMode>(value, kPlayModeNames); }
