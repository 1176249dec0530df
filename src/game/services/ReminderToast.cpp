/*
 * Keeps a single toast: Show finds it or builds its panel, fills in the texts and restarts the
 * timer, and Update hides the card when the time is up. The card is deactivated, not destroyed, so
 * the next reminder reuses the panel.
 */
#include "game/services/ReminderToast.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Panels.h"
#include "engine/ui/Text.h"

ReminderToast* ReminderToast::Current() { return rc::Scene::FindObjectOfType<ReminderToast>(); }

void ReminderToast::Bind(rc::Panel& panel, ReminderToast* toast) {
  // The lookups come before the null test, so a call without a toast still looks up all three
  // elements.
  rc::GameObject& c = panel.Find<rc::GameObject>("card");
  rc::Text& title = panel.Find<rc::Text>("title");
  rc::Text& body = panel.Find<rc::Text>("text");
  if (!toast) return;
  toast->card = &c;
  toast->titleText = &title;
  toast->bodyText = &body;
}

void ReminderToast::Show(const std::string& title, const std::string& text) {
  ReminderToast* toast = Current();
  if (!toast) {
    try {
      rc::Panel& panel = rc::Panels::Open(kPanel);
      rc::Scene::DontDestroyOnLoad(&panel.gameObject());
      toast = panel.gameObject().AddComponent<ReminderToast>();
      Bind(panel, toast);
    } catch (const rc::AssetError& e) {
      rc::Log::WarnOnce("reminder-panel", std::string("notifications: no reminder in the game: ") + e.what());
      return;
    }
  }
  if (rc::Text* t = toast->titleText.Get()) t->text = title;
  if (rc::Text* t = toast->bodyText.Get()) t->text = text;
  if (rc::GameObject* c = toast->card.Get()) c->SetActive(true);
  // A reminder that replaces another gets its full time: if it arrives 4 seconds into the first,
  // the card leaves at 10 seconds, not at 6.
  toast->shownFor_ = 0.f;
}

bool ReminderToast::IsShown() const {
  rc::GameObject* c = card.Get();
  return c && c->activeSelf();
}

void ReminderToast::Update() {
  if (!IsShown()) return;
  shownFor_ += rc::Time::unscaledDeltaTime();
  // IsShown was true above, so `card.Get()` is not null here.
  if (shownFor_ >= kShowSeconds) card.Get()->SetActive(false);
}
