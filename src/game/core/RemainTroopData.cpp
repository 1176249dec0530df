/*
 * Converts carried soldiers to and from their stored text. The JSON library finds the two free
 * functions by argument type, which is how ToJsonText and FromJsonText come to use them.
 */
#include "game/core/RemainTroopData.h"

#include "game/core/StoredJson.h"

void to_json(rc::Json& j, const RemainTroopData& r) {
  j = rc::Json::object();
  j["characterClass"] = int(r.characterClass);
  j["remainHP"] = StoredJson::ShortFloat(r.remainHP);
}

void from_json(const rc::Json& j, RemainTroopData& r) {
  StoredJson::RequireObject(j);
  int cls = StoredJson::GetInt(j, "characterClass");
  if (!CharacterClassFromInt(cls)) throw StoredJson::Error("member 'characterClass' is not a troop class");
  float hp = StoredJson::GetFloat(j, "remainHP");
  // Assigned only after both members have passed their checks, so a throw leaves `r` unchanged.
  r.characterClass = CharacterClass(cls);
  r.remainHP = hp;
}

std::string RemainTroopData::ToJsonText() const { return rc::Json(*this).dump(); }

std::optional<RemainTroopData> RemainTroopData::FromJsonText(std::string_view text, std::string& problem) {
  try {
    return StoredJson::Parse(text).get<RemainTroopData>();
  } catch (const StoredJson::Error& e) {
    // `problem` is written on failure only; after a success it keeps its earlier text.
    problem = e.what();
    return std::nullopt;
  }
}

std::string RemainTroopData::EncodeList(const std::vector<RemainTroopData>& troops) {
  std::string out;
  for (size_t i = 0; i < troops.size(); ++i) {
    // The separator goes before each record but the first, so two records hold one "/" and none
    // trails.
    if (i) out += '/';
    out += troops[i].ToJsonText();
  }
  return out;
}
