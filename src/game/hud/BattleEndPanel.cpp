/*
 * Waits for the battle-ended event, then fills in and shows the end panel, whose button reloads
 * the battle scene. The panel is a separate object reached through a reference, so the component
 * can go on listening while the panel is hidden.
 */
#include "game/hud/BattleEndPanel.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/hud/AdOffers.h"

void BattleEndPanel::Start() {
  if (rc::GameObject* p = panel.Get()) p->SetActive(false);
  // The event is static and the handler captures `this`, so the subscription has to be cleared in
  // OnDestroy.
  subscriptions_ += GameController::battleEndedEvent().Subscribe([this](bool won) { Show(won); });
  if (rc::Button* b = continueButton.Get()) subscriptions_ += b->onClick.Subscribe([this] { OnContinue(); });
}

void BattleEndPanel::OnDestroy() { subscriptions_.Clear(); }

bool BattleEndPanel::IsShown() const {
  rc::GameObject* p = panel.Get();
  return p && p->activeSelf();
}

void BattleEndPanel::Show(bool playerWon) {
  if (rc::Text* t = caption.Get()) {
    t->text = playerWon ? kVictory : kDefeat;
    t->color = playerWon ? rc::UiTheme::Gold : rc::UiTheme::Red;
    t->outlineColor = playerWon ? rc::UiTheme::GoldOutline : rc::UiTheme::Ink;
  }
  // Set in both cases, so a defeat also hides an offer left visible in the panel.
  if (rc::GameObject* x2 = x2RewardOffer.Get()) x2->SetActive(playerWon && AdOffers::Available());
  // Activated last, once the caption and the offer are settled.
  if (rc::GameObject* p = panel.Get()) p->SetActive(true);
}

void BattleEndPanel::OnContinue() {
  // A second tap while the load is under way must not request another.
  if (rc::Scene::IsLoadPending()) return;
  // The battle stays paused until it is gone: the next one starts with time running.
  rc::Scene::LoadScene(LevelScene::kName);
}
