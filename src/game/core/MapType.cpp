/*
 * Ties the MapType conversions to kMapTypeNames, so name and integer lookups both work from that
 * one table.
 */
#include "game/core/MapType.h"

#include "game/core/EnumText.h"

std::string_view ToString(MapType value) { return enumtext::Name(value, kMapTypeNames); }

std::optional<MapType> MapTypeFromName(std::string_view name) {
  return enumtext::FromName<MapType>(name, kMapTypeNames);
}

std::optional<MapType> MapTypeFromInt(long long value) { return enumtext::FromInt<MapType>(value, kMapTypeNames); }
