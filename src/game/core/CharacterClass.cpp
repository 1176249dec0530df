/*
 * Converts CharacterClass to and from names and integers; reordering the table without the enum
 * would give classes each other's names.
 */
#include "game/core/CharacterClass.h"

#include "game/core/EnumText.h"

std::string_view ToString(CharacterClass value) { return enumtext::Name(value, kCharacterClassNames); }

std::optional<CharacterClass> CharacterClassFromName(std::string_view name) {
  return enumtext::FromName<CharacterClass>(name, kCharacterClassNames);
}

std::optional<CharacterClass> CharacterClassFromInt(long long value) { return enumtext::FromInt<CharacterClass>(value, kCharacterClassNames); }
