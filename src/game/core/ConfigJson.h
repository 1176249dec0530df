#pragma once
// Reading helpers shared by the table loaders: enumerations written as their number or their
// name, arrays, positions. Every failure is an rc::AssetError naming the file and field path.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Vector2.h"
#include "game/core/CharacterClass.h"
#include "game/core/MapType.h"
#include "game/core/Stat.h"

class ConfigJson {
 public:
  /// A class stored as its number (4) or its exact name ("Sword").
  static CharacterClass ReadCharacterClass(const rc::JsonReader& r, const std::string& field);
  static Stat ReadStat(const rc::JsonReader& r, const std::string& field);
  static MapType ReadMapType(const rc::JsonReader& r, const std::string& field);

  /// An integer that fits in int (a fraction or a huge number is an error). The second form
  /// returns `fallback` when the field is absent or null.
  static int ReadInt(const rc::JsonReader& r, const std::string& field);
  static int ReadInt(const rc::JsonReader& r, const std::string& field, int fallback);
  /// A finite number within float range; the second form as for ReadInt.
  static float ReadFloat(const rc::JsonReader& r, const std::string& field);
  static float ReadFloat(const rc::JsonReader& r, const std::string& field, float fallback);
  /// True or false only (1 and "yes" are errors, so a typo cannot flip a flag silently).
  static bool ReadBool(const rc::JsonReader& r, const std::string& field, bool fallback);
  /// A text; the second form as for ReadInt.
  static std::string ReadString(const rc::JsonReader& r, const std::string& field);
  static std::string ReadString(const rc::JsonReader& r, const std::string& field, const std::string& fallback);

  /// Calls `each` with a reader on every element of the array `field`, in order. A missing
  /// field is an error unless `optional`, in which case it reads as an empty array.
  static void ForEach(const rc::JsonReader& r, const std::string& field,
                      const std::function<void(const rc::JsonReader& element)>& each, bool optional = false);
  /// An array of integers; missing reads as empty when `optional`.
  static std::vector<int> ReadIntArray(const rc::JsonReader& r, const std::string& field, bool optional = false);
  /// A position written as {"x":..,"y":..,"z":..} (z optional) or [x, y] / [x, y, z].
  static rc::Vector3 ReadVector3(const rc::JsonReader& r, const std::string& field);

  /// The name of a file under config/ as errors show it: the full path of `asset`.json.
  static std::string FileOf(const std::string& asset);
};
