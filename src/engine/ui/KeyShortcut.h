#pragma once
// A key that presses the button (or flips the toggle) on its object, exactly as a click would:
// a control that cannot be used ignores its key too. Keys act only where ModalScope lets them
// (nothing reaches what a covering panel hides). All shortcuts are read once a frame, in the
// input phase, after the keyboard has been read; the presses of one frame are gathered before
// any runs, so a key that closes a pop-up never also reaches the panel under it.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace rc {

class KeyShortcut : public Component {
  RC_COMPONENT(KeyShortcut)

 public:
  /// The platform's names of the keys ("Return", "Escape", "D", "1"), any letter case.
  std::vector<std::string> keys;

  void OnEnable() override;
  void OnDisable() override;

  /// Presses every control whose key went down this frame and that the key reaches. Runs by
  /// itself once a frame; tests may call it.
  static void DispatchFrame();
  /// Shortcuts enabled now (inspection).
  static size_t enabledCount() { return Enabled().size(); }

 private:
  static std::vector<KeyShortcut*>& Enabled();
  void Press();
};

}  // namespace rc
