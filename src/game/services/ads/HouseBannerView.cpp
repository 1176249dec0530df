/*
 * Shows one feature at a time on a strip and turns to the next on a real-time timer. Create fills
 * in the first feature and leaves the layer hidden; Show makes it visible and starts the timer,
 * whose callback moves on and calls Show again. Update has to poll that timer for the turns to
 * come.
 */
#include "game/services/ads/HouseBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Panels.h"

using namespace rc;

HouseBannerView::Parts HouseBannerView::Bind(Panel& p) {
  return {&p.Find<GameObject>("strip"), &p.Find<Image>("iconDisc"), &p.Find<Image>("icon"), &p.Find<Text>("title"),
          &p.Find<Text>("line")};
}

HouseBannerView* HouseBannerView::Create(GameObject* parent, std::vector<HouseAdFeature> features, float rotateSeconds) {
  Panel& panel = Panels::Open(PANEL, parent);
  const Parts parts = Bind(panel);
  GameObject* o = &panel.gameObject();
  HouseBannerView* v = o->AddComponent<HouseBannerView>();
  v->features_ = std::move(features);
  // One blank feature stands in for an empty list, so the modulo by the list's size never divides
  // by zero.
  if (v->features_.empty()) v->features_.push_back({});
  v->rotateSeconds_ = rotateSeconds;
  v->layer_ = o;
  v->strip_ = parts.strip;
  v->iconDisc_ = parts.iconDisc;
  v->icon_ = parts.icon;
  v->title_ = parts.title;
  v->line_ = parts.line;
  v->ShowFeature(0);
  o->SetActive(false);
  return v;
}

void HouseBannerView::ShowFeature(size_t index) {
  // Wraps past the end: with three features, index 3 shows feature 0 again.
  current_ = index % features_.size();
  const HouseAdFeature& f = feature();
  if (Image* d = iconDisc_.Get()) d->color = f.accent;
  if (Image* i = icon_.Get()) i->icon = f.icon;
  if (Text* t = title_.Get()) t->text = f.title;
  if (Text* t = line_.Get()) t->text = f.line;
}

void HouseBannerView::Show() {
  if (GameObject* l = layer_.Get()) l->SetActive(true);
  // A repeated Show leaves a running turn alone, and a rotation time of zero keeps the same
  // feature up.
  if (!rotate_.running() && rotateSeconds_ > 0.f)
    rotate_.Start(rotateSeconds_, [this] {
      ShowFeature(current_ + 1);
      Show();  // the next turn
    });
}

void HouseBannerView::Hide() {
  // A turn left pending would call Show and bring the banner back. The current feature is kept for
  // the next Show.
  rotate_.Stop();
  if (GameObject* l = layer_.Get()) l->SetActive(false);
}

bool HouseBannerView::shown() const {
  GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

void HouseBannerView::Update() { rotate_.Poll(); }
