#pragma once
// What the game's code asks of each panel file: the same binding step a screen runs when it opens
// the panel (every element found by name and kind). --check-assets runs them on every panel it
// builds, so a name the code needs and the file lost is reported before anyone opens the screen.
#include <functional>
#include <map>
#include <string>

namespace rc {
class Panel;
}

class PanelChecks {
 public:
  using Binder = std::function<void(rc::Panel&)>;
  /// By panel name. A binder throws rc::AssetError naming the file and the missing name.
  static const std::map<std::string, Binder>& Binders();
};
