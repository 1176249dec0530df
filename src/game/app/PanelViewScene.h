#pragma once
// The "panel-view" scene: one interface panel alone over a plain background (--panel NAME).
#include <string>

class PanelViewScene {
 public:
  static constexpr const char* kName = "panel-view";
  /// The panel the scene shows (set before loading it).
  static inline std::string panelName;
  /// Registers the scene (call once at boot).
  static void Register();
};
