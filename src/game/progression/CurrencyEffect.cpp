/*
 * Shows a pop for each bonus currency event between Start and OnDestroy. Show clears the last
 * pop's sparkles, lights the new ones, then writes, grows and fades the label; the end of the fade
 * hides everything again.
 */
#include "game/progression/CurrencyEffect.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/MainModel.h"

void CurrencyEffect::Start() {
  if (rc::Text* t = valueText.Get()) t->gameObject().SetActive(false);
  HideAllEff();
  subscriptions_ += MainModel::newBonusCurrencyEvent.Subscribe([this](int value, std::optional<bool> isGold) {
    Show(value, isGold);
  });
}

// The callback captures this, so it must not stay subscribed past the component's life.
void CurrencyEffect::OnDestroy() { subscriptions_.Clear(); }

void CurrencyEffect::HideAllEff() {
  for (rc::GameObject* o : {coinEff.Get(), diamondEff.Get(), goldEff.Get()})
    if (o) o->SetActive(false);
}

void CurrencyEffect::Show(int value, std::optional<bool> isGold) {
  HideAllEff();
  // No kind lights goldEff, gold lights coinEff and diamonds light diamondEff.
  rc::GameObject* sparkles = !isGold ? goldEff.Get() : *isGold ? coinEff.Get() : diamondEff.Get();
  if (sparkles) sparkles->SetActive(true);
  rc::Text* t = valueText.Get();
  if (!t) return;
  t->text = "+" + std::to_string(value);
  t->gameObject().SetActive(true);
  t->SetAlpha(1.f);
  auto* rt = t->GetComponent<rc::RectTransform>();
  rc::Tweens::Kill(t);
  if (rt) {
    rc::Tweens::Kill(rt);
    rt->localScale = {0.2f, 0.2f};
    rc::Tweens::To([rt] { return rt->localScale; }, [rt](rc::Vector2 s) { rt->localScale = s; }, rc::Vector2{1.f, 1.f},
                   0.35f)
        .SetEase(rc::Ease::OutBack)
        .SetRealtime()
        .SetTarget(rt);
  }
  rc::Text* label = t;
  // Full size is reached at 0.35 s; the fade starts at 1.1 s and the label goes at 1.5 s.
  rc::UiTweens::Fade(*t, 0.f, 0.4f).SetDelay(1.1f).SetRealtime().OnComplete([this, label] {
    label->gameObject().SetActive(false);
    HideAllEff();
  });
}
