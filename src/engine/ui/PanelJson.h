#pragma once
// The JSON side of panel files, shared by the styles and the panels: shorthands brought to their
// long form, style merging, ${var} substitution, and a strict field reader whose errors name the
// file and the field and suggest the field meant when a name is misspelt.
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace rc {

class UiStyles;

class PanelJson {
 public:
  /// Brings a node's shorthands to their long form, so that merging works field by field:
  /// "text": "Hi" -> {"value": "Hi"}, "button": true -> {}, "image": "gold" -> {"color": "gold"},
  /// "canvas": 30 -> {"order": 30}, and "outline" / "fill" numbers inside images and texts.
  static void Normalize(Json& node);
  /// Merges `over` into `base`: objects key by key (recursively), "children" appended, anything
  /// else replaced.
  static void Merge(Json& base, const Json& over);
  /// Replaces ${name} in every string of `value` (not in "children") from `vars`. A string that
  /// is exactly one ${name} takes the variable's own type (a number stays a number). Returns
  /// the first name that no variable sets, or "".
  static std::string Substitute(Json& value, const std::map<std::string, Json>& vars);
  /// True when some string of `value` still holds a ${...}.
  static bool HasVars(const Json& value);
  /// The closest of `known` to `name` when it is a likely misspelling, else "".
  static std::string Suggest(const std::string& name, const std::set<std::string>& known);
};

/// Reads the fields of one JSON object; every problem throws AssetError(file, path.field, ...).
/// Finish() refuses fields that were never read, so a misspelt field never passes silently.
class PanelFields {
 public:
  PanelFields(const Json& object, std::string file, std::string path, const UiStyles& styles);

  const std::string& file() const { return file_; }
  /// "path.field" (or "field" at the top).
  std::string At(const std::string& field) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
  bool Has(const std::string& field) const;

  std::optional<float> Number(const std::string& field);
  std::optional<int> Integer(const std::string& field);
  std::optional<bool> Bool(const std::string& field);
  std::optional<std::string> String(const std::string& field);
  /// [x, y]; also a single number for both when `allowSingle`.
  std::optional<Vector2> Pair(const std::string& field, bool allowSingle = false);
  /// A number for all four, or [left, bottom, right, top].
  std::optional<std::array<float, 4>> Sides(const std::string& field);
  std::optional<Color> ColorField(const std::string& field);
  /// The object under `field`, or nullptr when absent; refuses anything else.
  const Json* Object(const std::string& field);
  /// The raw value, marked as read.
  const Json* Raw(const std::string& field);
  /// One of a fixed set of words.
  template <class E>
  std::optional<E> Choice(const std::string& field, std::initializer_list<std::pair<const char*, E>> words) {
    std::optional<std::string> s = String(field);
    if (!s) return std::nullopt;

    std::set<std::string> names;
    for (const auto& [w, e] : words) {
      if (*s == w) return e;
      names.insert(w);
    }
    FailChoice(field, *s, names);
  }
  /// Fails on the first field that no reader asked for, suggesting the one meant.
  void Finish() const;

 private:
  [[noreturn]] void FailChoice(const std::string& field, const std::string& got, const std::set<std::string>& names) const;
  const Json& j_;
  std::string file_, path_;
  const UiStyles& styles_;
  std::set<std::string> asked_;  // every field a reader looked for, present or not
};

}  // namespace rc
