#pragma once
// One value of the remote configuration as the service holds it: what the server (or the
// designer's file, or the registered defaults) said, readable as a 64-bit integer, a boolean or
// text. Server values are input: a read of the wrong kind answers "none", never throws.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class ConfigValue {
 public:
  /// Where a value came from: no source knows the key, a registered default, a fetched value.
  enum class Source { Static, Default, Remote };

  ConfigValue() = default;
  ConfigValue(nlohmann::json value, Source source) : value_(std::move(value)), source_(source) {}

  /// A whole number in the 64-bit range: a JSON integer, or a text of decimal digits with an
  /// optional sign ("12", "-3"). None for a fraction, a number out of range, other text, a flag.
  std::optional<int64_t> AsLong() const;
  /// A JSON boolean, the numbers 1 and 0, or the texts "true"/"false"/"1"/"0" (any case).
  std::optional<bool> AsBool() const;
  /// A JSON text as it is; a number or a boolean as its JSON text; "" for a missing value.
  /// None for an array or an object.
  std::optional<std::string> AsString() const;

  Source source() const { return source_; }
  const nlohmann::json& json() const { return value_; }
  /// The value as JSON text, for warnings ("\"twelve\"", "2.5").
  std::string Dump() const { return value_.dump(); }

 private:
  nlohmann::json value_;
  Source source_ = Source::Static;
};
