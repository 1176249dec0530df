/*
 * Reads one JSON value as an integer, a flag or text. Each read tests the kind of the stored value
 * first and answers nullopt where it does not fit, so the typed getters are never called on the
 * wrong kind.
 */
#include "game/services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<int64_t> ConfigValue::AsLong() const {
  if (value_.is_number_integer()) {
    // 9223372036854775808 is held as unsigned and would turn negative in the cast below.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return value_.get<int64_t>();
  }
  if (value_.is_string()) {
    const std::string& text = value_.get_ref<const std::string&>();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus but not a plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    int64_t out = 0;
    auto [stop, ec] = std::from_chars(begin, end, out);
    // The whole text must be used up: "12a" stops at the a and gives none, and too large a number
    // sets ec.
    if (begin == end || ec != std::errc() || stop != end) return std::nullopt;
    return out;
  }
  return std::nullopt;  // fractions, flags, lists, objects, null
}

std::optional<bool> ConfigValue::AsBool() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number_integer()) {
    int64_t v = value_.get<int64_t>();
    if (v == 0 || v == 1) return v == 1;
    return std::nullopt;
  }
  if (value_.is_string()) {
    std::string t = Lower(value_.get<std::string>());
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
  }
  return std::nullopt;
}

std::optional<std::string> ConfigValue::AsString() const {
  if (value_.is_null()) return std::string();
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_number() || value_.is_boolean()) return value_.dump();
  return std::nullopt;
}
