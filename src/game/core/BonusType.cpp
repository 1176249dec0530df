/*
 * Converts BonusType to and from names and integers; renaming a table entry also changes the key
 * its item count uses.
 */
#include "game/core/BonusType.h"

#include "game/core/EnumText.h"

std::string_view ToString(BonusType value) { return enumtext::Name(value, kBonusTypeNames); }

std::optional<BonusType> BonusTypeFromName(std::string_view name) {
  return enumtext::FromName<BonusType>(name, kBonusTypeNames);
}

std::optional<BonusType> BonusTypeFromInt(long long value) { return enumtext::FromInt<BonusType>(value, kBonusTypeNames); }
