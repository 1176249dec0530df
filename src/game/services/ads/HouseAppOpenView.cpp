/*
 * Turns a panel into a title card that goes through one open and close cycle at a time. Create
 * looks up the elements, paints the backdrop, dresses the two statues and wires the button. Open
 * then stores the caller's callback, fills in the texts and shows the screen, and a press leads to
 * Close, which hides it and hands control back through that callback.
 */
#include "game/services/ads/HouseAppOpenView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Panels.h"
#include "engine/ui/UiTheme.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/HouseAdFigure.h"

using namespace rc;

HouseAppOpenView::Parts HouseAppOpenView::Bind(Panel& p) {
  // Parts is filled by position, so these lookups must keep the order of its fields; two swapped
  // GameObjects would still compile.
  return {&p.Find<GameObject>("field"), &p.Find<GameObject>("playerStatue"), &p.Find<GameObject>("enemyStatue"),
          &p.Find<Text>("headline"),    &p.Find<Text>("line"),                 &p.Find<Button>("continue")};
}

HouseAppOpenView* HouseAppOpenView::Create(GameObject* parent) {
  Panel& panel = Panels::Open(PANEL, parent);
  const Parts parts = Bind(panel);
  GameObject* o = &panel.gameObject();
  HouseAppOpenView* v = o->AddComponent<HouseAppOpenView>();

  // A night battlefield from edge to edge, both statues standing in silhouette at its ends.
  AdSceneBackdrop* night = parts.field->AddComponent<AdSceneBackdrop>();
  night->skyTop = RgbHex(0x0B1230);
  night->skyBottom = RgbHex(0x3A3F6E);
  night->hills = RgbHex(0x1E2440);
  night->ground = RgbHex(0x2B2430);
  night->groundTop = 0.2f;
  night->cornerRadius = 0.f;
  night->stars = true;
  for (int side = 0; side < 2; ++side) {
    UiSkeleton* statue = HouseAdFigure::Attach(side == 0 ? *parts.playerStatue : *parts.enemyStatue);
    // The two places mirror each other: 0.86 is 1 - 0.14.
    statue->pivot = {side == 0 ? 0.14f : 0.86f, 0.13f};
    statue->unitsHigh = 7.5f;
    statue->color = RgbHex(0x141828);
    HouseAdFigure::Dress(*statue, "statue", side == 0 ? "black" : "red", "idle");
    if (side == 1)
      if (SkeletonAnimation* s = statue->GetComponent<SkeletonAnimation>()) s->flipX = true;
  }
  v->line_ = parts.line;
  v->headline_ = parts.headline;
  v->subscriptions_ += parts.continueButton->onClick.Subscribe([v] { v->Close(); });
  v->Attach(o, parts.continueButton, nullptr);
  return v;
}

void HouseAppOpenView::Open(const HouseAdFeature& f, float closeDelay, std::function<void()> onClosed) {
  if (IsOpen()) return;
  onClosed_ = std::move(onClosed);
  if (Text* t = headline_.Get()) t->text = f.title;
  if (Text* t = line_.Get()) t->text = f.text;
  ShowScreen(closeDelay);
}

void HouseAppOpenView::Close() {
  if (!HideScreen()) return;
  // The callback leaves the member before it runs, so it may call Open again without its new
  // callback being wiped afterwards.
  std::function<void()> done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done();
}
