#pragma once
// The daily reminder inside the game: a small card that drops in at the top of the screen, above
// the battle and its panels, with the reminder's title and text, and leaves after a few seconds
// of real time (a paused battle does not hold it). It survives scene changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Text;
}

class ReminderToast : public rc::Component {
  RC_COMPONENT(ReminderToast)

 public:
  static constexpr float kShowSeconds = 6.f;
  static constexpr int kSortingOrder = 95;  // above the battle's interface and end panels

  /// Shows `title` and `text`, making the toast's canvas the first time. Main thread.
  static void Show(const std::string& title, const std::string& text);
  /// The toast on screen, or null.
  static ReminderToast* Current();

  rc::Ref<rc::GameObject> card;
  rc::Ref<rc::Text> titleText;
  rc::Ref<rc::Text> bodyText;

  void Update() override;
  bool IsShown() const;

 private:
  float shownFor_ = 0.f;
};
