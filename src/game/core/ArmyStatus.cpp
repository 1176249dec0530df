/*
 * Converts ArmyStatus to and from names and integers through one name table, whose order must
 * match the enum's values.
 */
#include "game/core/ArmyStatus.h"

#include "game/core/EnumText.h"

std::string_view ToString(ArmyStatus value) { return enumtext::Name(value, kArmyStatusNames); }

std::optional<ArmyStatus> ArmyStatusFromName(std::string_view name) {
  return enumtext::FromName<ArmyStatus>(name, kArmyStatusNames);
}

std::optional<ArmyStatus> ArmyStatusFromInt(long long value) { return enumtext::FromInt<ArmyStatus>(value, kArmyStatusNames); }
