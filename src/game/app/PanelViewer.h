#pragma once
// Shows one interface panel alone (ridgecrown --panel NAME), so its layout can be looked at and
// screenshotted without playing. Watches the panel's file and the styles: an edit rebuilds the
// panel at once; an edit that breaks it shows the error in a strip at the top and keeps the last
// panel that read.
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"

namespace rc {
class Text;
}

class PanelViewer : public rc::Component {
  RC_COMPONENT(PanelViewer)

 public:
  std::string panelName;
  /// Seconds of real time between looks at the files.
  float checkInterval = 0.3f;
  rc::Ref<rc::GameObject> shown;
  /// The error strip and its text.
  rc::Ref<rc::GameObject> errorStrip;
  rc::Ref<rc::Text> errorText;

  /// Builds the panel now; a broken file throws rc::AssetError (the first build) or shows its
  /// error and keeps what is shown (later ones). Returns whether it was rebuilt.
  bool Rebuild(bool throwErrors);
  void Update() override;

 private:
  std::filesystem::file_time_type stamp_{};
  float sinceCheck_ = 0.f;
};
