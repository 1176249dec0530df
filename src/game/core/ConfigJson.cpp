/*
 * Turns JSON fields into checked numbers, flags, texts, enumerations, arrays and positions for the
 * table loaders. A public reader fetches the value and tests its type itself or passes it to a
 * local converter; a bad value ends in Fail with the field's name. The forms with a fallback ask
 * Absent first, so a default replaces a missing or null field but never hides one of the wrong
 * type. No state is kept between calls.
 */
#include "game/core/ConfigJson.h"

#include <cmath>
#include <limits>

namespace {

// Enumerations are tolerant of how a designer writes them but strict about what they mean.
template <class E, class FromInt, class FromName>
E ReadEnum(const rc::JsonReader& r, const std::string& field, FromInt fromInt, FromName fromName,
           const char* typeName) {
  // The JSON type picks the lookup: the number 4 goes to fromInt, the text "Sword" to fromName.
  // The text "4" is therefore looked up as a name, and 4.0 is a wrong type here although IntFrom
  // would take it.
  const rc::Json& v = r.At(field);
  if (v.is_number_integer()) {
    if (auto e = fromInt(v.get<long long>())) return *e;
    r.Fail(field, "is not a " + std::string(typeName) + " number (" + v.dump() + ")");
  }
  if (v.is_string()) {
    if (auto e = fromName(v.get<std::string>())) return *e;
    r.Fail(field, "is not a " + std::string(typeName) + " name (" + v.dump() + ")");
  }
  // No return follows, so this function relies on Fail never coming back; the same holds for the
  // end of IntFrom.
  r.Fail(field, "has the wrong type (a " + std::string(typeName) + " number or name is expected)");
}

// Has is tested first so that the index is reached only for a field that exists. An explicit null
// counts as absent.
bool Absent(const rc::JsonReader& r, const std::string& field) {
  return !r.Has(field) || r.json()[field].is_null();
}

// The value comes separately from its name so that array elements can be checked too, under a name
// such as "list[2]".
int IntFrom(const rc::JsonReader& r, const std::string& field, const rc::Json& v) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as long long would turn
    // into -1 and pass the range test below.
    if (v.is_number_unsigned()) {
      if (v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return static_cast<int>(v.get<unsigned long long>());
    } else {
      long long n = v.get<long long>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    r.Fail(field, "is out of range (" + v.dump() + ")");
  }
  // 3.0 is accepted as 3: hand-edited tables often carry a trailing ".0".
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The range is tested before the cast, because converting a double that does not fit in int is
    // undefined. 3.0 gives 3, while 2.5 fails the floor test.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
    r.Fail(field, "is not a whole number (" + v.dump() + ")");
  }
  r.Fail(field, "has the wrong type (a whole number is expected)");
}

float FloatFrom(const rc::JsonReader& r, const std::string& field, const rc::Json& v) {
  if (!v.is_number()) r.Fail(field, "has the wrong type (a number is expected)");
  double d = v.get<double>();
  // Compared while still a double, before narrowing: 1e39 is a valid double but exceeds the float
  // maximum of about 3.4e38. fabs covers the negative side.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    r.Fail(field, "is out of range (" + v.dump() + ")");
  return static_cast<float>(d);
}

}  // namespace

int ConfigJson::ReadInt(const rc::JsonReader& r, const std::string& field) { return IntFrom(r, field, r.At(field)); }

int ConfigJson::ReadInt(const rc::JsonReader& r, const std::string& field, int fallback) {
  return Absent(r, field) ? fallback : ReadInt(r, field);
}

float ConfigJson::ReadFloat(const rc::JsonReader& r, const std::string& field) {
  return FloatFrom(r, field, r.At(field));
}

float ConfigJson::ReadFloat(const rc::JsonReader& r, const std::string& field, float fallback) {
  return Absent(r, field) ? fallback : ReadFloat(r, field);
}

bool ConfigJson::ReadBool(const rc::JsonReader& r, const std::string& field, bool fallback) {
  if (Absent(r, field)) return fallback;
  const rc::Json& v = r.At(field);
  if (!v.is_boolean()) r.Fail(field, "has the wrong type (true or false is expected)");
  return v.get<bool>();
}

std::string ConfigJson::ReadString(const rc::JsonReader& r, const std::string& field) {
  const rc::Json& v = r.At(field);
  if (!v.is_string()) r.Fail(field, "has the wrong type (a text is expected)");
  return v.get<std::string>();
}

std::string ConfigJson::ReadString(const rc::JsonReader& r, const std::string& field, const std::string& fallback) {
  return Absent(r, field) ? fallback : ReadString(r, field);
}

CharacterClass ConfigJson::ReadCharacterClass(const rc::JsonReader& r, const std::string& field) {
  return ReadEnum<CharacterClass>(r, field, CharacterClassFromInt, CharacterClassFromName, "CharacterClass");
}

Stat ConfigJson::ReadStat(const rc::JsonReader& r, const std::string& field) {
  return ReadEnum<Stat>(r, field, StatFromInt, StatFromName, "Stat");
}

MapType ConfigJson::ReadMapType(const rc::JsonReader& r, const std::string& field) {
  return ReadEnum<MapType>(r, field, MapTypeFromInt, MapTypeFromName, "MapType");
}

void ConfigJson::ForEach(const rc::JsonReader& r, const std::string& field,
                         const std::function<void(const rc::JsonReader&)>& each, bool optional) {
  // `optional` forgives only an absent or null field; one that is present but not an array still
  // fails below.
  if (optional && Absent(r, field)) return;
  rc::JsonReader list = r.Child(field);
  if (!list.json().is_array()) r.Fail(field, "is not an array");
  for (size_t i = 0; i < list.json().size(); ++i) each(list.Element(i));
}

std::vector<int> ConfigJson::ReadIntArray(const rc::JsonReader& r, const std::string& field, bool optional) {
  std::vector<int> out;
  if (optional && Absent(r, field)) return out;
  const rc::Json& v = r.At(field);
  if (!v.is_array()) r.Fail(field, "is not an array");
  // Each element is reported under its own index, so an error points at the entry and not just at
  // the array.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(IntFrom(r, field + "[" + std::to_string(i) + "]", v[i]));
  return out;
}

rc::Vector3 ConfigJson::ReadVector3(const rc::JsonReader& r, const std::string& field) {
  const rc::Json& v = r.At(field);
  if (v.is_array()) {
    if (v.size() < 2 || v.size() > 3) r.Fail(field, "needs 2 or 3 numbers");
    // Starts at zero so that the two-number form [x, y] leaves z at 0.
    float c[3] = {0.f, 0.f, 0.f};
    for (size_t i = 0; i < v.size(); ++i) c[i] = FloatFrom(r, field + "[" + std::to_string(i) + "]", v[i]);
    return {c[0], c[1], c[2]};
  }
  // Anything that is not an array is read as an object: x and y are required, and a missing or
  // null z becomes 0.
  rc::JsonReader p = r.Child(field);
  return {ReadFloat(p, "x"), ReadFloat(p, "y"), ReadFloat(p, "z", 0.f)};
}

std::string ConfigJson::FileOf(const std::string& asset) {
  return rc::Assets::PathOf("config/" + asset + ".json").string();
}
