#include "game/services/ads/HouseBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/services/ads/HouseAdWidgets.h"

using namespace rc;
using W = HouseAdWidgets;

HouseBannerView* HouseBannerView::Create(GameObject* parent, std::vector<HouseAdFeature> features, float rotateSeconds) {
  Canvas* layer = W::Layer("HouseBanner", parent, W::BANNER_ORDER);
  GameObject* o = &layer->gameObject();
  HouseBannerView* v = o->AddComponent<HouseBannerView>();
  v->features_ = std::move(features);
  if (v->features_.empty()) v->features_.push_back({});
  v->rotateSeconds_ = rotateSeconds;
  v->layer_ = o;

  Image* strip = UiBuilder::CreatePanel("Strip", o, UiTheme::Slate);
  W::RT(strip)->Place({0.f, 1.f}, {MARGIN_X, -MARGIN_TOP}, {WIDTH, HEIGHT}, {0.f, 1.f});
  v->strip_ = &strip->gameObject();

  Image* disc = UiBuilder::CreateImage("IconDisc", &strip->gameObject(), UiTheme::Gold, ImageShape::Circle);
  disc->style = ImageStyle::Chunky;
  disc->raycastTarget = false;
  W::RT(disc)->Place({0.f, 0.5f}, {14.f, 2.f}, {80.f, 80.f}, {0.f, 0.5f});
  Image* icon = UiBuilder::CreateIcon("Icon", &disc->gameObject(), "giant", UiTheme::Ink);
  W::RT(icon)->Stretch(13.f, 13.f, 13.f, 13.f);

  Text* title = W::Label(&strip->gameObject(), "Title", "", 36.f, UiTheme::Gold, FontFace::Display, TextAnchor::UpperLeft);
  title->outlineWidth = 3.f;
  title->outlineColor = UiTheme::GoldOutline;
  title->bestFit = true;
  W::RT(title)->Stretch(110.f, 50.f, 92.f, 10.f);
  Text* text = W::Label(&strip->gameObject(), "Text", "", UiTheme::SmallSize, UiTheme::Parchment, FontFace::Body,
                        TextAnchor::LowerLeft);
  text->bestFit = true;
  W::RT(text)->Stretch(110.f, 14.f, 92.f, 56.f);

  Image* play = UiBuilder::CreateImage("Play", &strip->gameObject(), UiTheme::Green, ImageShape::Circle);
  play->style = ImageStyle::Chunky;
  play->raycastTarget = false;
  W::RT(play)->Place({1.f, 0.5f}, {-14.f, 2.f}, {66.f, 66.f}, {1.f, 0.5f});
  Image* arrow = UiBuilder::CreateIcon("Arrow", &play->gameObject(), "play-button", UiTheme::TextLight);
  W::RT(arrow)->Stretch(16.f, 14.f, 12.f, 14.f);

  W::Badge(&strip->gameObject(), {0.f, 1.f}, {-10.f, 14.f});

  v->iconDisc_ = disc;
  v->icon_ = icon;
  v->title_ = title;
  v->text_ = text;
  v->ShowFeature(0);
  return v;
}

void HouseBannerView::ShowFeature(size_t index) {
  current_ = index % features_.size();
  const HouseAdFeature& f = feature();
  if (Image* d = iconDisc_.Get()) d->color = f.accent;
  if (Image* i = icon_.Get()) i->icon = f.icon;
  if (Text* t = title_.Get()) t->text = f.title;
  if (Text* t = text_.Get()) t->text = f.line;
}

void HouseBannerView::Show() {
  if (GameObject* l = layer_.Get()) l->SetActive(true);
  if (!rotate_.running() && rotateSeconds_ > 0.f)
    rotate_.Start(rotateSeconds_, [this] {
      ShowFeature(current_ + 1);
      rotate_.Stop();
      Show();  // starts the next turn
    });
}

void HouseBannerView::Hide() {
  rotate_.Stop();
  if (GameObject* l = layer_.Get()) l->SetActive(false);
}

bool HouseBannerView::shown() const {
  GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

void HouseBannerView::Update() { rotate_.Poll(); }
