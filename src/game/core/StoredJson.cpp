/*
 * Checks and converts values of stored records, turning each failure it detects into
 * StoredJson::Error so that a decoder has one type to catch.
 */
#include "game/core/StoredJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

void StoredJson::RequireObject(const rc::Json& j) {
  if (!j.is_object()) throw Error("is not a JSON object");
}

int StoredJson::GetInt(const rc::Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) throw Error(std::string("member '") + name + "' is missing");
  // Tested first because the library also counts unsigned numbers as integers. Read as signed, a
  // value above the 64-bit signed maximum would wrap to a negative one; here 3000000000 is plainly
  // above 2147483647 and is refused.
  if (it->is_number_unsigned()) {
    uint64_t v = it->get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<int>::max())) throw Error(std::string("member '") + name + "' is out of range");
    return int(v);
  }
  if (it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      throw Error(std::string("member '") + name + "' is out of range");
    return int(v);
  }
  throw Error(std::string("member '") + name + "' is not an integer");
}

float StoredJson::GetFloat(const rc::Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) throw Error(std::string("member '") + name + "' is missing");
  if (!it->is_number()) throw Error(std::string("member '") + name + "' is not a number");
  double v = it->get<double>();
  // Tested after narrowing: 1e39 is finite as a double but becomes infinity as a float.
  if (!std::isfinite(float(v))) throw Error(std::string("member '") + name + "' is out of range");
  return float(v);
}

rc::Json StoredJson::Parse(std::string_view text) {
  try {
    return rc::Json::parse(text.begin(), text.end());
  } catch (const rc::Json::exception& e) {
    throw Error(std::string("is not valid JSON (") + e.what() + ")");
  }
}

rc::Json StoredJson::ShortFloat(float value) {
  char buf[64];
  // to_chars yields the shortest text but no terminator, which strtod needs. 0.1f gives "0.1",
  // read back as the double 0.1, whereas widening it directly would store 0.10000000149011612.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}
