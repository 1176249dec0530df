/*
 * Keeps one purchase button in step with the player's army. Taps only ask the PlayerController to
 * buy or refund; the queue count moves when its buy, refund and spawn events come back, so a
 * request that raises no event changes nothing here. Update turns the count into the badge, the
 * refund control and the cost colour until Deactivate locks the button. Start makes the
 * subscriptions and OnDestroy drops them.
 */
#include "game/hud/ButtonBuyUI.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/PlayerController.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/NumberText.h"

void ButtonBuyUI::Start() {
  button_ = GetComponent<rc::Button>();
  if (!playerController) playerController = rc::Scene::FindObjectOfType<PlayerController>();
  // The row can lock this button before its own Start runs; the locked colour must then survive.
  if (auto* face = GetComponent<rc::Image>(); face && !locked_) face->color = faceColor;
  if (rc::Image* i = icon.Get()) i->color.a = 1.f;
  if (rc::GameObject* r = refundButton.Get()) r->SetActive(false);
  troopQuantity = 0;
  shownQuantity_ = -1;
  tutorial_ = PlayerPrefController::GetLevel() == 0;
  PlayerController* p = playerController.Get();
  if (rc::Text* t = costText.Get()) t->text = NumberText::Shortest(p ? p->GetCost(troopType) : 0.f);
  if (button_) subscriptions_ += button_->onClick.Subscribe([this] { OnClick(); });
  if (rc::GameObject* r = refundButton.Get())
    if (auto* b = r->GetComponent<rc::Button>()) subscriptions_ += b->onClick.Subscribe([this] { RefundOnClick(); });
  if (p) {
    subscriptions_ += p->buyTroopEvent.Subscribe([this](int v) { OnBuy(v); });
    subscriptions_ += p->refundTroopEvent.Subscribe([this](int v) { OnRefund(v); });
    subscriptions_ += p->spawnTroopEvent.Subscribe([this](int v) { Spawned(v); });
  }
}

void ButtonBuyUI::OnDestroy() { subscriptions_.Clear(); }

void ButtonBuyUI::Update() {
  if (locked_) return;
  ShowQuantity();
  PlayerController* p = playerController.Get();
  // Strictly greater: a cost of 50 with exactly 50 coins still shows as affordable.
  if (rc::Text* t = costText.Get(); t && p)
    t->color = p->GetCost(troopType) > p->GetCoins() ? unaffordableColor : costColor;
}

void ButtonBuyUI::ShowQuantity() {
  rc::Text* label = unitText.Get();
  rc::GameObject* badge = label ? label->gameObject().parent() : nullptr;
  rc::GameObject* refund = refundButton.Get();
  const bool queued = troopQuantity > 0;
  if (badge) badge->SetActive(queued);
  if (refund && !tutorial_) refund->SetActive(queued);
  // The label changes only with the count, so a steady frame writes no text.
  if (label && queued && troopQuantity != shownQuantity_) label->text = std::to_string(troopQuantity);
  // Back to -1 when the queue empties, so the next first purchase (1 against -1) writes its label
  // again.
  shownQuantity_ = queued ? troopQuantity : -1;
}

void ButtonBuyUI::OnClick() {
  if (PlayerController* p = playerController.Get()) p->BuyTroop(troopType);
}

void ButtonBuyUI::RefundOnClick() {
  if (PlayerController* p = playerController.Get()) p->RefundTroop(troopType);
}

void ButtonBuyUI::OnBuy(int value) {
  // Each button hears the army's events for all troops, so the index has to be filtered here.
  if (value != troopType) return;
  Pop();
  troopQuantity += 1;
}

void ButtonBuyUI::OnRefund(int value) {
  if (value == troopType) troopQuantity -= 1;
}

void ButtonBuyUI::Spawned(int value) {
  if (value == troopType) troopQuantity -= 1;
}

void ButtonBuyUI::Pop() {
  auto* rt = GetComponent<rc::RectTransform>();
  if (!rt) return;
  // A quick second purchase restarts the pop from scale 1 instead of growing from wherever the
  // last one stood.
  rc::Tweens::Kill(rt);
  rt->localScale = {1.f, 1.f};
  auto get = [rt] { return rt->localScale; };
  auto set = [rt](rc::Vector2 s) { rt->localScale = s; };
  // Real time, like every interface animation: it pops during a pause too.
  rc::Tweens::To(get, set, rc::Vector2{1.2f, 1.2f}, 0.1f).SetTarget(rt).SetRealtime().OnComplete([rt, get, set] {
    rc::Tweens::To(get, set, rc::Vector2{1.f, 1.f}, 0.2f).SetTarget(rt).SetRealtime();
  });
}

void ButtonBuyUI::HideAllChild() {
  for (rc::GameObject* child : gameObject().children()) child->SetActive(false);
}

void ButtonBuyUI::Deactivate() {
  locked_ = true;
  // This hides the padlock as well, so it must come before the lock is shown. With locked_ set,
  // Update no longer brings the badge or refund control back.
  HideAllChild();
  if (rc::GameObject* lock = lockPicture.Get()) {
    lock->SetActive(true);
    if (auto* img = lock->GetComponent<rc::Image>()) img->icon = lockSprite;
  }
  if (auto* face = GetComponent<rc::Image>()) face->color = lockedColor;
  if (auto* b = GetComponent<rc::Button>()) b->interactable = false;
}
