#include "game/app/PanelChecks.h"

#include "game/services/ReminderToast.h"
#include "game/services/ReviewModal.h"

const std::map<std::string, PanelChecks::Binder>& PanelChecks::Binders() {
  static const std::map<std::string, Binder> binders = {
      {ReminderToast::kPanel, [](rc::Panel& p) { ReminderToast::Bind(p, nullptr); }},
      {ReviewModal::kPanel, [](rc::Panel& p) { ReviewModal::Bind(p, nullptr); }},
  };
  return binders;
}
