#pragma once
// One soldier carried from a won zombie day into the next: its class and the health it had left.
// Stored as {"characterClass":4,"remainHP":37.5}, one object per soldier joined with "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CharacterClass.h"

struct RemainTroopData {
  CharacterClass characterClass = CharacterClass::None;
  float remainHP = 0.f;

  bool operator==(const RemainTroopData&) const = default;

  /// One record's stored text.
  std::string ToJsonText() const;
  /// Reads one record; nullopt (with the reason in `problem`) unless it is an object with an
  /// integer "characterClass" naming a class and a numeric "remainHP".
  static std::optional<RemainTroopData> FromJsonText(std::string_view text, std::string& problem);
  /// The stored text of a whole list: records joined with "/", "" for an empty list.
  static std::string EncodeList(const std::vector<RemainTroopData>& troops);
};

/// JSON writer and reader of the record; from_json throws StoredJson::Error.
void to_json(rc::Json& j, const RemainTroopData& r);
void from_json(const rc::Json& j, RemainTroopData& r);
