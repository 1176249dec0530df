#pragma once
// The daily reminder inside the game, the panel "reminder": a card at the top of the screen,
// above the battle and its panels, with the reminder's title and text. It leaves after a few
// seconds of real time (a paused battle does not hold it) and survives scene changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Panel;
class Text;
}  // namespace rc

class ReminderToast : public rc::Component {
  RC_COMPONENT(ReminderToast)

 public:
  static constexpr const char* kPanel = "reminder";
  static constexpr float kShowSeconds = 6.f;

  /// Shows `title` and `text`, building the panel the first time. A broken panel file is
  /// logged and nothing shows. Main thread.
  static void Show(const std::string& title, const std::string& text);
  /// The toast on screen, or null.
  static ReminderToast* Current();
  /// Finds every element the toast drives (the binding check of --check-assets too).
  static void Bind(rc::Panel& panel, ReminderToast* toast);

  rc::Ref<rc::GameObject> card;
  rc::Ref<rc::Text> titleText;
  rc::Ref<rc::Text> bodyText;

  void Update() override;
  bool IsShown() const;

 private:
  float shownFor_ = 0.f;
};
