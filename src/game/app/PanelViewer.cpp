/*
 * Opens a panel and polls its stamp to open it again after a change, counting unscaled time so
 * that the game's time scale does not affect the polling.
 */
#include "game/app/PanelViewer.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/ui/Panels.h"
#include "engine/ui/Text.h"

bool PanelViewer::Rebuild(bool throwErrors) {
  // Taken before the open and kept even if that fails, so a broken file is tried once per edit,
  // not at every check.
  stamp_ = rc::Panels::Stamp(panelName);
  try {
    rc::Panel& p = rc::Panels::Open(panelName);
    // Open has succeeded by here; had it thrown, the old panel would still be up.
    if (rc::GameObject* old = shown.Get()) rc::Scene::Destroy(old);
    shown = &p.gameObject();
    if (rc::GameObject* strip = errorStrip.Get()) strip->SetActive(false);
    return true;
  } catch (const rc::AssetError& e) {
    if (throwErrors) throw;
    spdlog::warn("{}", e.what());
    if (rc::Text* t = errorText.Get()) t->text = e.what();
    if (rc::GameObject* strip = errorStrip.Get()) strip->SetActive(true);
    return false;
  }
}

void PanelViewer::Update() {
  sinceCheck_ += rc::Time::unscaledDeltaTime();
  if (sinceCheck_ < checkInterval) return;
  sinceCheck_ = 0.f;
  if (rc::Panels::Stamp(panelName) != stamp_) Rebuild(false);
}
