#pragma once
// The names the game-icons set knows, for checking panel files without a window. The set is read
// once (it is large); when it is not installed, nothing can be checked and every name passes.
#include <set>
#include <string>

namespace rc {

class IconNames {
 public:
  /// Whether the set is installed and could be read.
  static bool Available();
  /// True for a name of the set (or an alias), and for any name when the set is not available.
  static bool Known(const std::string& name);
  /// The closest known name to a misspelt one, or "".
  static std::string Suggest(const std::string& name);

 private:
  static const std::set<std::string>& Names();
};

}  // namespace rc
