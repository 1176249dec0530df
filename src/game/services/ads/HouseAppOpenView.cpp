#include "game/services/ads/HouseAppOpenView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/AdScreenHold.h"
#include "game/services/ads/HouseAdWidgets.h"

using namespace rc;
using W = HouseAdWidgets;

HouseAppOpenView* HouseAppOpenView::Create(GameObject* parent) {
  Canvas* layer = W::Layer("HouseAppOpen", parent, W::APP_OPEN_ORDER);
  GameObject* o = &layer->gameObject();
  HouseAppOpenView* v = o->AddComponent<HouseAppOpenView>();
  v->layer_ = o;
  W::Cover(o, RgbHex(0x0B1020));

  // A night battlefield from edge to edge.
  RectTransform* field = UiBuilder::CreateElement("Field", o);
  field->Stretch();
  AdSceneBackdrop* night = field->gameObject().AddComponent<AdSceneBackdrop>();
  night->skyTop = RgbHex(0x0B1230);
  night->skyBottom = RgbHex(0x3A3F6E);
  night->hills = RgbHex(0x1E2440);
  night->ground = RgbHex(0x2B2430);
  night->groundTop = 0.2f;
  night->cornerRadius = 0.f;
  night->stars = true;
  Image* moon = UiBuilder::CreateImage("Moon", &field->gameObject(), RgbHex(0xF3E9C8), ImageShape::Circle);
  moon->raycastTarget = false;
  W::RT(moon)->Place({1.f, 1.f}, {-300.f, -120.f}, {130.f, 130.f}, {0.5f, 0.5f});

  // Both statues in silhouette at the field's ends.
  for (int side = 0; side < 2; ++side) {
    UiSkeleton* statue = W::Figure(&field->gameObject(), side == 0 ? "PlayerStatue" : "EnemyStatue");
    statue->pivot = {side == 0 ? 0.14f : 0.86f, 0.13f};
    statue->unitsHigh = 7.5f;
    statue->color = RgbHex(0x141828);
    W::Dress(*statue, "statue", side == 0 ? "black" : "red", "idle");
    if (side == 1)
      if (SkeletonAnimation* s = statue->GetComponent<SkeletonAnimation>()) s->flipX = true;
  }

  Text* title = W::Label(o, "Title", "RIDGECROWN", 150.f, UiTheme::Gold, FontFace::Display, TextAnchor::MiddleCenter);
  title->outlineWidth = 8.f;
  title->outlineColor = UiTheme::GoldOutline;
  W::RT(title)->Place({0.5f, 0.5f}, {0.f, 250.f}, {1400.f, 200.f});
  Text* headline = W::Label(o, "Headline", "", 60.f, UiTheme::TextLight, FontFace::Display, TextAnchor::MiddleCenter);
  headline->outlineWidth = 4.f;
  W::RT(headline)->Place({0.5f, 0.5f}, {0.f, 90.f}, {1200.f, 90.f});
  Text* line = W::Label(o, "Line", "", 38.f, UiTheme::Parchment, FontFace::Body, TextAnchor::UpperCenter);
  line->wrap = true;
  W::RT(line)->Place({0.5f, 0.5f}, {0.f, 20.f}, {1000.f, 130.f}, {0.5f, 1.f});

  Button* go = UiBuilder::CreateButton("Continue", o, "CONTINUE", UiTheme::Green);
  W::RT(go)->Place({0.5f, 0.f}, {0.f, 150.f}, {420.f, 116.f}, {0.5f, 0.f});
  v->subscriptions_ += go->onClick.Subscribe([v] { v->Close(); });
  W::Badge(o, {0.f, 1.f}, {30.f, -30.f});

  v->continue_ = go;
  v->line_ = line;
  v->headline_ = headline;
  return v;
}

void HouseAppOpenView::Open(const HouseAdFeature& f, float closeDelay, std::function<void()> onClosed) {
  if (IsOpen()) return;
  onClosed_ = std::move(onClosed);
  closeDelay_ = closeDelay;
  openedAt_ = Time::realtimeSinceStartup();
  if (Text* t = headline_.Get()) t->text = f.title;
  if (Text* t = line_.Get()) t->text = f.text;
  if (Button* b = continue_.Get()) b->gameObject().SetActive(closeDelay <= 0.f);
  AdScreenHold::Acquire();
  if (GameObject* l = layer_.Get()) l->SetActive(true);
}

bool HouseAppOpenView::IsOpen() const {
  GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

bool HouseAppOpenView::CanClose() const {
  Button* b = continue_.Get();
  return IsOpen() && b && b->gameObject().activeSelf();
}

void HouseAppOpenView::Update() {
  if (IsOpen() && !CanClose() && Time::realtimeSinceStartup() - openedAt_ >= closeDelay_)
    if (Button* b = continue_.Get()) b->gameObject().SetActive(true);
}

void HouseAppOpenView::Close() {
  if (!IsOpen()) return;
  if (GameObject* l = layer_.Get()) l->SetActive(false);
  AdScreenHold::Release();
  std::function<void()> done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done();
}

void HouseAppOpenView::OnDestroy() {
  if (GameObject* l = layer_.GetEvenIfDestroying(); l && l->activeSelf()) AdScreenHold::Release();
}
