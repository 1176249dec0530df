/*
 * Presents one feature on a card with a figure, and counts down until the card may be closed.
 * Create binds the panel and adds the backdrop and figure; Open fills them from the feature, shows
 * the screen and pops the card in. Update then redraws the countdown from the wait the base class
 * reports, and Close runs the stored callback after hiding the screen.
 */
#include "game/services/ads/HouseInterstitialView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panels.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/HouseAdFigure.h"

using namespace rc;

namespace {
// Pops a panel in from slightly small, with the overshoot every panel of the game has.
void PopIn(RectTransform& rt) {
  rt.localScale = {0.86f, 0.86f};
  // Runs in real time because the game is held while the ad is up. OutBack carries the scale a
  // little past 1 before it settles there.
  Tweens::To([&rt] { return rt.localScale.x; }, [&rt](float s) { rt.localScale = {s, s}; }, 1.f, 0.28f)
      .SetEase(Ease::OutBack)
      .SetRealtime(true)
      .SetTarget(&rt);
}
}  // namespace

HouseInterstitialView::Parts HouseInterstitialView::Bind(Panel& p) {
  // Filled by position in the order of the fields of Parts. "tag" is looked up twice, once as an
  // Image and once as a Text.
  return {&p.Find<RectTransform>("card"),   &p.Find<GameObject>("art"),       &p.Find<GameObject>("figure"),
          &p.Find<Image>("watermark"),      &p.Find<Image>("tag"),            &p.Find<Text>("tag"),
          &p.Find<Text>("title"),           &p.Find<Text>("text"),            &p.Find<GameObject>("countdown"),
          &p.Find<Image>("countdownFill"),  &p.Find<Text>("seconds"),         &p.Find<Button>("close")};
}

HouseInterstitialView* HouseInterstitialView::Create(GameObject* parent) {
  Panel& panel = Panels::Open(PANEL, parent);
  const Parts parts = Bind(panel);
  GameObject* o = &panel.gameObject();
  HouseInterstitialView* v = o->AddComponent<HouseInterstitialView>();
  parts.art->AddComponent<AdSceneBackdrop>();
  UiSkeleton* figure = HouseAdFigure::Attach(*parts.figure);
  figure->pivot = {0.5f, 0.2f};
  v->figure_ = figure;
  v->card_ = parts.card;
  v->watermark_ = parts.watermark;
  v->tag_ = parts.tag;
  v->tagText_ = parts.tagText;
  v->title_ = parts.title;
  v->text_ = parts.text;
  v->countdownFill_ = parts.countdownFill;
  v->countdownText_ = parts.seconds;
  v->subscriptions_ += parts.close->onClick.Subscribe([v] { v->Close(); });
  v->Attach(o, parts.close, parts.countdown);
  return v;
}

void HouseInterstitialView::Open(const HouseAdFeature& f, float closeDelay, std::function<void()> onClosed) {
  // Leaving before anything is stored keeps the callback of the ad already on screen.
  if (IsOpen()) return;
  onClosed_ = std::move(onClosed);
  featureId_ = f.id;
  if (Text* t = title_.Get()) t->text = f.title;
  if (Text* t = text_.Get()) t->text = f.text;
  if (Text* t = tagText_.Get()) t->text = f.tag;
  if (Image* t = tag_.Get()) t->color = f.accent;
  if (Image* w = watermark_.Get()) w->icon = f.icon;
  if (UiSkeleton* fig = figure_.Get()) {
    fig->unitsHigh = f.unitsHigh;
    HouseAdFigure::Dress(*fig, f.rig, f.skin, f.animation);
  }
  ShowScreen(closeDelay);
  if (RectTransform* c = card_.Get()) PopIn(*c);
  // Must follow ShowScreen, since the countdown is only drawn while open; it replaces the figures
  // left from the last ad at once.
  Update();
}

void HouseInterstitialView::Update() {
  HouseAdScreen::Update();
  const double left = CloseWaitLeft();
  if (!IsOpen() || left <= 0.0) return;
  // With a delay of 5 and 3.2 seconds left, the fill is 0.64 and the number reads 4; rounding up
  // keeps 0 from showing while there is still time to wait.
  if (Image* f = countdownFill_.Get()) f->fillAmount = float(left / closeDelay());
  if (Text* t = countdownText_.Get()) t->text = std::to_string(int(std::ceil(left)));
}

void HouseInterstitialView::Close() {
  if (!HideScreen()) return;
  // Emptied before the call, so a callback that opens the next ad does not lose the one it has
  // just stored.
  std::function<void()> done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done();
}
