#include "game/app/PanelChecks.h"

const std::map<std::string, PanelChecks::Binder>& PanelChecks::Binders() {
  static const std::map<std::string, Binder> binders = {};
  return binders;
}
