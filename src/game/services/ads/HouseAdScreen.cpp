/*
 * Keeps a full-screen panel and the hold on the game in step: ShowScreen takes the hold,
 * HideScreen or OnDestroy gives it back. There is no separate open flag: the layer's active state
 * decides that, and the close button's active state tells whether the wait is over. Attach has to
 * run first.
 */
#include "game/services/ads/HouseAdScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/ads/AdScreenHold.h"

void HouseAdScreen::Attach(rc::GameObject* layer, rc::Button* close, rc::GameObject* countdown) {
  layer_ = layer;
  close_ = close;
  countdown_ = countdown;
  layer->SetActive(false);
}

bool HouseAdScreen::IsOpen() const {
  rc::GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

bool HouseAdScreen::CanClose() const {
  rc::Button* b = close_.Get();
  return IsOpen() && b && b->gameObject().activeSelf();
}

void HouseAdScreen::ShowScreen(float closeDelay) {
  closeDelay_ = closeDelay;
  openedAt_ = rc::Time::realtimeSinceStartup();
  if (rc::Button* b = close_.Get()) b->gameObject().SetActive(closeDelay <= 0.f);
  if (rc::GameObject* c = countdown_.Get()) c->SetActive(closeDelay > 0.f);
  AdScreenHold::Acquire();
  if (rc::GameObject* l = layer_.Get()) l->SetActive(true);
}

bool HouseAdScreen::HideScreen() {
  if (!IsOpen()) return false;
  if (rc::GameObject* l = layer_.Get()) l->SetActive(false);
  AdScreenHold::Release();
  return true;
}

// With a delay of 2 and the screen opened at 10.0, the answer at 11.5 is 0.5.
double HouseAdScreen::CloseWaitLeft() const {
  if (CanClose()) return 0.0;
  return std::max(closeDelay_ - (rc::Time::realtimeSinceStartup() - openedAt_), 0.0);
}

void HouseAdScreen::Update() {
  if (!IsOpen() || CanClose() || CloseWaitLeft() > 0.0) return;
  if (rc::GameObject* c = countdown_.Get()) c->SetActive(false);
  if (rc::Button* b = close_.Get()) b->gameObject().SetActive(true);
}

void HouseAdScreen::OnDestroy() {
  // A layer already hidden by HideScreen is skipped, so the hold is not released twice.
  if (rc::GameObject* l = layer_.GetEvenIfDestroying(); l && l->activeSelf()) AdScreenHold::Release();
}
