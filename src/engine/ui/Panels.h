#pragma once
// Panel files by name: assets/ui/NAME.json read once and kept until the file (or the styles)
// change on disk, and built with the one PanelBuilder.
//
//   Panel& pause = Panels::Open("pause", hudCanvas);   // AssetError when the file is broken
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/PanelBuilder.h"
#include "engine/ui/PanelDefinition.h"
#include "engine/ui/UiStyles.h"

namespace rc {

class Panels {
 public:
  /// Reads (or reuses) and builds the panel; see PanelBuilder::Build.
  static Panel& Open(const std::string& name, GameObject* parent = nullptr, const PanelOptions& options = {});
  /// The checked file, read again when it or the styles changed since the last read.
  static const PanelDefinition& Definition(const std::string& name);
  static const UiStyles& Styles();
  /// Every panel file of the asset folder ("styles" is not one), sorted.
  static std::vector<std::string> Names();
  static bool Exists(const std::string& name);
  /// The newest change to the panel's file or the styles, for watching an open panel.
  static std::filesystem::file_time_type Stamp(const std::string& name);
  /// Forgets what was read (a new asset folder, tests that write files).
  static void ForgetCache();
};

}  // namespace rc
