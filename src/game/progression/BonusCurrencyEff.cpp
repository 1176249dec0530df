/*
 * Plays a reward burst as a routine that starts when the object is shown. Play stores the kind and
 * origin first, then switches the object on so that OnEnable starts Rain, which reads them. Rain
 * pulses the glow, spawns the pieces and hands each to Fly, which tweens it to the counter and
 * destroys it on arrival.
 */
#include "game/progression/BonusCurrencyEff.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/app/SoundManager.h"

namespace {

// The centre of an element, canvas units.
rc::Vector2 CentreOf(const rc::RectTransform& rt) { return rt.GetWorldRect().Center(); }

}  // namespace

void BonusCurrencyEff::Play(bool gold, rc::Vector2 from) {
  goldBonus = gold;
  startPos = from;
  // Shown again from the start: a second reward restarts the burst.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void BonusCurrencyEff::OnEnable() { StartRoutine(Rain()); }

void BonusCurrencyEff::Fly(rc::GameObject& piece, rc::Vector2 to) {
  auto* rt = piece.GetComponent<rc::RectTransform>();
  if (!rt) return;
  ++inFlight_;
  rc::GameObject* p = &piece;
  rc::UiTweens::AnchorPos(*rt, to, 0.5f).SetEase(rc::Ease::InQuad).SetRealtime().OnComplete([this, p] {
    --inFlight_;
    rc::Scene::Destroy(p);
  });
}

rc::Routine BonusCurrencyEff::Rain() {
  if (rc::GameObject* g = goldEff.Get()) g->SetActive(goldBonus);
  if (rc::GameObject* d = diamondEff.Get()) d->SetActive(!goldBonus);
  if (rc::Image* light = lightImage.Get()) {
    if (auto* rt = light->GetComponent<rc::RectTransform>()) {
      rt->anchoredPosition = startPos;
      // The pulse loops without end, so one left from an earlier run is killed here and the
      // current one at the end of Rain.
      rc::Tweens::Kill(rt);
      rt->localScale = {0.85f, 0.85f};
      rc::Tweens::To([rt] { return rt->localScale; }, [rt](rc::Vector2 s) { rt->localScale = s; },
                     rc::Vector2{1.15f, 1.15f}, 0.5f)
          .SetLoops(-1, rc::LoopType::Yoyo)
          .SetRealtime()
          .SetTarget(rt);
    }
  }
  rc::GameObject* templ = goldBonus ? coin.Get() : diamond.Get();
  rc::RectTransform* end = goldBonus ? goldEndPos.Get() : diamondEndPos.Get();
  const rc::Vector2 to = end ? CentreOf(*end) : endPos;
  SoundManager::PlaySound("rain-coin", false, false);
  // Without a template no piece is made, yet the glow still shows for the final second.
  for (int i = 0; templ && i < numberOfCoins; ++i) {
    rc::GameObject* piece = rc::Scene::Instantiate(templ, {}, &gameObject());
    piece->SetActive(true);
    if (auto* rt = piece->GetComponent<rc::RectTransform>()) {
      // Anchored to the parent's bottom-left corner, so anchoredPosition is measured from there.
      rt->anchorMin = rt->anchorMax = {0.f, 0.f};
      // A little scatter, so the pieces read as a handful rather than a line.
      const float spread = float((i * 37) % 11 - 5) * 9.f;
      // Piece 0 starts (-45, -27) from startPos and piece 1 (-9, 9); offsets stay within 45 and 27
      // units.
      rt->anchoredPosition = startPos + rc::Vector2{spread, float((i * 53) % 7 - 3) * 9.f};
    }
    co_await rc::WaitRealtime(0.1f);
    Fly(*piece, to);
  }
  // A flight takes 0.5 s, so this outlasts the last piece; ten pieces take about 2 s in all.
  co_await rc::WaitRealtime(1.f);
  if (rc::Image* light = lightImage.Get()) rc::Tweens::Kill(light->GetComponent<rc::RectTransform>());
  gameObject().SetActive(false);
}
