/*
 * Passes taps on the three order buttons to the player controller and copies the controller's
 * state back onto the buttons. Taps travel through subscriptions made in Start; the state is
 * polled in LateUpdate, so an order given by other means shows as well. The buttons hold no order
 * state of their own.
 */
#include "game/hud/ArmyOrderUI.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainModel.h"

rc::Image* ArmyOrderUI::IconOf(const rc::Button* button) {
  rc::GameObject* icon = button ? button->gameObject().Find("icon") : nullptr;
  return icon ? icon->GetComponent<rc::Image>() : nullptr;
}

void ArmyOrderUI::Start() {
  // Searched for only when no controller was assigned beforehand.
  if (!playerController) playerController = rc::Scene::FindObjectOfType<PlayerController>();
  // Takes a member function pointer so that one body serves all three buttons; a missing button is
  // skipped.
  auto bind = [this](rc::Button* b, void (PlayerController::*order)()) {
    if (!b) return;
    subscriptions_ += b->onClick.Subscribe([this, order] {
      // The controller is fetched at each tap rather than captured, and a tap without one does
      // nothing.
      if (PlayerController* p = playerController.Get()) (p->*order)();
    });
  };
  bind(defendButton.Get(), &PlayerController::OnDefenceButtonClicked);
  bind(attackButton.Get(), &PlayerController::OnAttackButtonClicked);
  bind(goHomeButton.Get(), &PlayerController::OnBackButtonClicked);
  // The first level teaches the attack alone.
  auto* gc = rc::Scene::FindObjectOfType<GameController>();
  // Levels count from 0, so this is the first level, and only in Normal mode.
  if (MainModel::playMode == PlayMode::Normal && gc && gc->GetLevel() == 0) {
    if (rc::Button* b = defendButton.Get()) b->gameObject().SetActive(false);
    if (rc::Button* b = goHomeButton.Get()) b->gameObject().SetActive(false);
  }
  Sync();
}

// The handlers capture `this` and must not outlive the component.
void ArmyOrderUI::OnDestroy() { subscriptions_.Clear(); }

void ArmyOrderUI::LateUpdate() { Sync(); }

void ArmyOrderUI::Sync() {
  PlayerController* p = playerController.Get();
  if (!p) return;
  auto show = [](rc::Button* b, bool usable) {
    if (!b) return;
    b->interactable = usable;
    if (rc::Image* icon = IconOf(b)) icon->color.a = usable ? 1.f : kCurrentIconAlpha;
  };
  show(defendButton.Get(), p->defendInteractable);
  show(attackButton.Get(), p->attackInteractable);
  show(goHomeButton.Get(), p->backInteractable);
}
