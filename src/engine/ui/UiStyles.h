#pragma once
// The interface's shared looks, read from assets/ui/styles.json: named colours and named styles.
// A style is a set of panel fields (an image, a text, a size, even children) that a panel node
// takes with "style": "name"; a style may extend another, and a node's own fields win over its
// style's. Changing the look of every counter or button of the game is one edit of that file.
//
//   { "colors": { "gold": "#F5C518" },
//     "styles": { "button": { "image": { "look": "chunky" } },
//                 "button-green": { "extends": "button", "image": { "color": "green" } } } }
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"

namespace rc {

class UiStyles {
 public:
  /// Path of the file under the asset folder.
  static constexpr const char* kFile = "ui/styles.json";

  /// Reads and checks the file (unknown or circular "extends", colours that do not read).
  /// Throws AssetError naming the file and the field.
  static UiStyles Load();
  static UiStyles Parse(const Json& json, const std::string& file);

  bool Has(const std::string& style) const { return resolved_.count(style) != 0; }
  /// The style's fields with its whole "extends" chain merged in (the base's first), without
  /// "extends" itself. Throws AssetError for an unknown name, reported against `usedBy`.
  const Json& Resolved(const std::string& style, const std::string& usedByFile, const std::string& usedByField) const;
  /// A colour of the palette by name.
  std::optional<Color> NamedColor(const std::string& name) const;
  /// A colour written as "#RRGGBB", "#RRGGBBAA", a palette name, or a palette name with an
  /// alpha ("gold/50" is gold at 50 %). Empty when it does not read.
  std::optional<Color> ReadColor(const std::string& text) const;

  std::vector<std::string> StyleNames() const;
  std::vector<std::string> ColorNames() const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Json> resolved_;
};

}  // namespace rc
