#include "game/services/ads/HouseInterstitialView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/AdScreenHold.h"
#include "game/services/ads/HouseAdWidgets.h"

using namespace rc;
using W = HouseAdWidgets;

namespace {
constexpr Vector2 kCardSize{1500.f, 820.f};
constexpr float kClose = 104.f;

// Pops a panel in from slightly small, with the overshoot every panel of the game has.
void PopIn(RectTransform& rt) {
  rt.localScale = {0.86f, 0.86f};
  Tweens::To([&rt] { return rt.localScale.x; }, [&rt](float s) { rt.localScale = {s, s}; }, 1.f, 0.28f)
      .SetEase(Ease::OutBack)
      .SetRealtime(true)
      .SetTarget(&rt);
}
}  // namespace

HouseInterstitialView* HouseInterstitialView::Create(GameObject* parent) {
  Canvas* layer = W::Layer("HouseInterstitial", parent, W::FULL_SCREEN_ORDER);
  GameObject* o = &layer->gameObject();
  HouseInterstitialView* v = o->AddComponent<HouseInterstitialView>();
  v->layer_ = o;
  W::Cover(o, RgbHex(0x000000, 0.62f));

  Image* card = UiBuilder::CreatePanel("Card", o, UiTheme::Parchment);
  W::RT(card)->Place({0.5f, 0.5f}, {0.f, -6.f}, kCardSize);
  GameObject* c = &card->gameObject();
  v->card_ = c;

  // The feature's figure on a painted field, framed in wood.
  Image* frame = UiBuilder::CreateImage("ArtFrame", c, UiTheme::Wood, ImageShape::RoundedRect);
  frame->cornerRadius = 24.f;
  frame->raycastTarget = false;
  W::RT(frame)->Place({0.f, 0.5f}, {40.f, 0.f}, {640.f, 740.f}, {0.f, 0.5f});
  RectTransform* art = UiBuilder::CreateElement("Art", &frame->gameObject());
  art->Stretch(10.f, 10.f, 10.f, 10.f);
  art->gameObject().AddComponent<AdSceneBackdrop>();
  UiSkeleton* figure = W::Figure(&art->gameObject(), "Figure");
  figure->pivot = {0.5f, 0.2f};
  figure->unitsHigh = 4.2f;
  v->figure_ = figure;

  Image* watermark = UiBuilder::CreateIcon("Watermark", c, "giant", RgbHex(0x6B4226, 0.12f));
  W::RT(watermark)->Place({1.f, 0.f}, {-30.f, 30.f}, {330.f, 330.f}, {1.f, 0.f});
  v->watermark_ = watermark;

  Image* tag = UiBuilder::CreateImage("Tag", c, UiTheme::Green, ImageShape::RoundedRect);
  tag->style = ImageStyle::Chunky;
  tag->cornerRadius = 16.f;
  tag->raycastTarget = false;
  W::RT(tag)->Place({0.f, 1.f}, {730.f, -84.f}, {300.f, 64.f}, {0.f, 1.f});
  Text* tagText = W::Label(&tag->gameObject(), "Label", "", 30.f, UiTheme::TextLight, FontFace::Display, TextAnchor::MiddleCenter);
  tagText->outlineWidth = UiTheme::TextOutline;
  tagText->bestFit = true;
  W::RT(tagText)->Stretch(12.f, 0.f, 12.f, 0.f);

  Text* title = W::Label(c, "Title", "", 84.f, UiTheme::TextDark, FontFace::Display, TextAnchor::UpperLeft);
  title->wrap = true;
  title->lineSpacing = 0.95f;
  W::RT(title)->Place({0.f, 1.f}, {730.f, -176.f}, {700.f, 220.f}, {0.f, 1.f});
  Text* text = W::Label(c, "Text", "", 40.f, UiTheme::TextDark, FontFace::Body, TextAnchor::UpperLeft);
  text->wrap = true;
  text->lineSpacing = 1.15f;
  W::RT(text)->Place({0.f, 1.f}, {730.f, -420.f}, {680.f, 280.f}, {0.f, 1.f});

  Text* brand = W::Label(c, "Brand", "RIDGECROWN", 34.f, UiTheme::Wood, FontFace::Display, TextAnchor::LowerLeft);
  W::RT(brand)->Place({0.f, 0.f}, {730.f, 44.f}, {500.f, 50.f}, {0.f, 0.f});

  W::Badge(c, {0.f, 1.f}, {-14.f, 18.f});

  // The countdown before the close button, in the same place.
  Image* countdown = UiBuilder::CreateImage("Countdown", c, UiTheme::Slate, ImageShape::Circle);
  countdown->outlineWidth = 4.f;
  countdown->raycastTarget = false;
  W::RT(countdown)->Place({1.f, 1.f}, {-22.f, -22.f}, {kClose, kClose}, {1.f, 1.f});
  Image* ring = UiBuilder::CreateImage("Fill", &countdown->gameObject(), UiTheme::Gold, ImageShape::Circle);
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = FillOrigin::Top;
  ring->raycastTarget = false;
  W::RT(ring)->Stretch(10.f, 10.f, 10.f, 10.f);
  Image* hub = UiBuilder::CreateImage("Hub", &countdown->gameObject(), UiTheme::Slate, ImageShape::Circle);
  hub->raycastTarget = false;
  W::RT(hub)->Stretch(20.f, 20.f, 20.f, 20.f);
  Text* seconds = W::Label(&countdown->gameObject(), "Seconds", "2", 44.f, UiTheme::TextLight, FontFace::Display,
                           TextAnchor::MiddleCenter);
  v->countdown_ = &countdown->gameObject();
  v->countdownFill_ = ring;
  v->countdownText_ = seconds;

  Button* close = W::CloseButton(c, kClose);
  W::RT(close)->Place({1.f, 1.f}, {-22.f, -22.f}, {kClose, kClose}, {1.f, 1.f});
  v->close_ = close;
  v->subscriptions_ += close->onClick.Subscribe([v] { v->Close(); });

  v->tag_ = tag;
  v->tagText_ = tagText;
  v->title_ = title;
  v->text_ = text;
  return v;
}

void HouseInterstitialView::Open(const HouseAdFeature& f, float closeDelay, std::function<void()> onClosed) {
  if (IsOpen()) return;
  onClosed_ = std::move(onClosed);
  closeDelay_ = closeDelay;
  openedAt_ = Time::realtimeSinceStartup();
  featureId_ = f.id;
  if (Text* t = title_.Get()) t->text = f.title;
  if (Text* t = text_.Get()) t->text = f.text;
  if (Text* t = tagText_.Get()) t->text = f.tag;
  if (Image* t = tag_.Get()) t->color = f.accent;
  if (Image* w = watermark_.Get()) w->icon = f.icon;
  if (UiSkeleton* fig = figure_.Get()) {
    fig->unitsHigh = f.unitsHigh;
    W::Dress(*fig, f.rig, f.skin, f.animation);
  }
  if (GameObject* c = close_.Get() ? &close_->gameObject() : nullptr) c->SetActive(closeDelay <= 0.f);
  if (GameObject* c = countdown_.Get()) c->SetActive(closeDelay > 0.f);
  AdScreenHold::Acquire();
  if (GameObject* l = layer_.Get()) l->SetActive(true);
  if (GameObject* c = card_.Get()) PopIn(*c->GetComponent<RectTransform>());
  Update();
}

bool HouseInterstitialView::IsOpen() const {
  GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

bool HouseInterstitialView::CanClose() const {
  Button* b = close_.Get();
  return IsOpen() && b && b->gameObject().activeSelf();
}

void HouseInterstitialView::Update() {
  if (!IsOpen() || CanClose()) return;
  const double left = closeDelay_ - (Time::realtimeSinceStartup() - openedAt_);
  if (left <= 0.0) {
    if (GameObject* c = countdown_.Get()) c->SetActive(false);
    if (Button* b = close_.Get()) b->gameObject().SetActive(true);
    return;
  }
  if (Image* f = countdownFill_.Get()) f->fillAmount = float(left / closeDelay_);
  if (Text* t = countdownText_.Get()) t->text = std::to_string(int(std::ceil(left)));
}

void HouseInterstitialView::Close() {
  if (!IsOpen()) return;
  if (GameObject* l = layer_.Get()) l->SetActive(false);
  AdScreenHold::Release();
  std::function<void()> done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done();
}

void HouseInterstitialView::OnDestroy() {
  // Gone while up (the run ends): the game must not stay held.
  if (layer_.GetEvenIfDestroying() && layer_.GetEvenIfDestroying()->activeSelf()) AdScreenHold::Release();
}
