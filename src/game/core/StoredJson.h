#pragma once
// Strict field readers shared by the JSON records the game keeps in its save store.
// They throw StoredJson::Error naming the member, so a decoder can report the bad record and fall back.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

class StoredJson {
 public:
  /// A stored record that does not have the expected shape.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  /// The member `name` of object `j` as a 32-bit integer; throws Error when missing, not an
  /// integer, or out of range.
  static int GetInt(const rc::Json& j, const char* name);
  /// The member `name` as a float; integers are accepted. Throws Error when missing or not a number.
  static float GetFloat(const rc::Json& j, const char* name);
  /// Throws Error unless `j` is a JSON object.
  static void RequireObject(const rc::Json& j);
  /// Parses `text` as JSON; throws Error with the parser's message.
  static rc::Json Parse(std::string_view text);
  /// A float written with the fewest digits that read back as the same float (37.5, 0.1),
  /// rather than the widened double's long expansion.
  static rc::Json ShortFloat(float value);
};
