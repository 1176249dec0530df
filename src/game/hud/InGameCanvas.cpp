#include "game/hud/InGameCanvas.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/hud/NumberText.h"
#include "game/services/ads/AdsManager.h"

void InGameCanvas::Start() {
  if (!playerController) playerController = rc::Scene::FindObjectOfType<PlayerController>();
  if (rc::Image* i = coinIcon.Get()) coinRest_ = i->color;
  if (rc::Image* i = troopCounterIcon.Get()) troopRest_ = i->color;
  if (PlayerController* p = playerController.Get()) {
    subscriptions_ += p->purchaseRefusedEvent.Subscribe([this](bool forGold) {
      rc::Image* icon = forGold ? coinIcon.Get() : troopCounterIcon.Get();
      if (icon) Flash(*icon, forGold ? coinRest_ : troopRest_);
    });
  }
  // Every battle has an interstitial ready for its breaks, and the banner on top.
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->LoadInterstitial();
    ads->ShowBanner();
  }
}

void InGameCanvas::OnDestroy() { subscriptions_.Clear(); }

void InGameCanvas::Update() {
  PlayerController* p = playerController.Get();
  if (!p) return;
  // Texts are rewritten only when their numbers change: a steady frame makes no strings.
  if (p->GetCoins() != shownCoins_) {
    shownCoins_ = p->GetCoins();
    if (rc::Text* t = coinsText.Get()) t->text = NumberText::Shortest(shownCoins_);
  }
  if (p->GetNumberOfTroop() != shownTroops_) {
    shownTroops_ = p->GetNumberOfTroop();
    if (rc::Text* t = numberOfTroopText.Get()) t->text = NumberText::TroopCounter(shownTroops_);
  }
}

void InGameCanvas::Flash(rc::Image& icon, rc::Color rest) {
  rc::Tweens::Kill(&icon);
  rc::Image* img = &icon;
  rc::UiTweens::ColorTo(icon, flashColor, 0.2f).OnComplete([img, rest] { rc::UiTweens::ColorTo(*img, rest, 0.2f); });
}
