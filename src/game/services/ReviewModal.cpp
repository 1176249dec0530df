/*
 * Opens the review panel, wires its star and "Not now" buttons to Close, and reports the chosen
 * stars through the callback given to Show.
 */
#include "game/services/ReviewModal.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panels.h"

ReviewModal* ReviewModal::Current() { return rc::Scene::FindObjectOfType<ReviewModal>(); }

void ReviewModal::Bind(rc::Panel& panel, ReviewModal* modal) {
  rc::Ref<ReviewModal> self = modal;
  auto closeWith = [&panel, modal, self](const std::string& name, int stars) {
    rc::Button& button = panel.Find<rc::Button>(name);
    // With a null modal the lookups still run, but nothing is subscribed.
    if (modal) modal->subscriptions_ += button.onClick.Subscribe([self, stars] {
      if (ReviewModal* m = self.Get()) m->Close(stars);
    });
  };
  for (int i = 1; i <= kStars; ++i) closeWith("star" + std::to_string(i), i);
  closeWith("notNow", 0);
}

ReviewModal* ReviewModal::Show(std::function<void(int)> closed) {
  rc::Panel& panel = rc::Panels::Open(kPanel);
  rc::GameObject* root = &panel.gameObject();
  rc::Scene::DontDestroyOnLoad(root);
  auto* modal = root->AddComponent<ReviewModal>();
  modal->closed_ = std::move(closed);
  Bind(panel, modal);
  return modal;
}

void ReviewModal::Close(int stars) {
  // A second press before the object is gone stops here, so the callback runs once and keeps the
  // first choice.
  if (IsDestroying()) return;
  rc::Scene::Destroy(&gameObject());
  if (auto done = std::move(closed_)) done(stars);
}
