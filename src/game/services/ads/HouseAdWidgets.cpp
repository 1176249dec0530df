/*
 * Builds the shared parts of the ad screens, from the hidden canvas at the root to the animated
 * figures. Figure and Dress work as a pair: Figure puts the SkeletonAnimation on the element, and
 * Dress finds it there and sets rig, skin and animation. Dress can be called again to change what
 * a figure shows.
 */
#include "game/services/ads/HouseAdWidgets.h"

#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace rc;

Canvas* HouseAdWidgets::Layer(const std::string& name, GameObject* parent, int sortingOrder) {
  GameObject* o = Scene::CreateObject(name, parent);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  o->SetActive(false);
  return c;
}

Image* HouseAdWidgets::Cover(GameObject* layer, Color color) {
  Image* cover = UiBuilder::CreateImage("Cover", layer, color);
  cover->raycastTarget = true;  // the battle underneath cannot be touched
  RT(cover)->Stretch();
  return cover;
}

Image* HouseAdWidgets::Badge(GameObject* parent, Vector2 anchor, Vector2 position) {
  Image* badge = UiBuilder::CreateImage("Badge", parent, UiTheme::Gold, ImageShape::RoundedRect);
  badge->cornerRadius = 10.f;
  badge->outlineWidth = 3.f;
  badge->outlineColor = UiTheme::GoldOutline;
  // Presses on the badge go through to what lies behind it.
  badge->raycastTarget = false;
  RT(badge)->Place(anchor, position, {64.f, 38.f}, {0.f, 1.f});
  Label(&badge->gameObject(), "Label", "AD", 26.f, UiTheme::Ink, FontFace::Display, TextAnchor::MiddleCenter);
  return badge;
}

Button* HouseAdWidgets::CloseButton(GameObject* parent, float size) {
  Button* b = UiBuilder::CreateButton("Close", parent, "", UiTheme::Wood);
  Image* face = b->GetComponent<Image>();
  face->shape = ImageShape::Circle;
  RT(b)->sizeDelta = {size, size};
  Image* cross = UiBuilder::CreateIcon("Cross", &b->gameObject(), "cancel", UiTheme::TextLight);
  // The inset is 24% on each side, so a button 100 across gets a cross 52 across.
  RT(cross)->Stretch(size * 0.24f, size * 0.24f, size * 0.24f, size * 0.24f);
  return b;
}

Text* HouseAdWidgets::Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                            FontFace face, TextAnchor alignment) {
  return UiBuilder::CreateText(name, parent, text, size, color, face, alignment);
}

UiSkeleton* HouseAdWidgets::Figure(GameObject* parent, const std::string& name) {
  RectTransform* rt = UiBuilder::CreateElement(name, parent);
  rt->Stretch();
  SkeletonAnimation* rig = rt->gameObject().AddComponent<SkeletonAnimation>();
  rig->unscaledTime = true;  // the game is paused under a full-screen ad
  rig->drawnByInterface = true;
  return rt->gameObject().AddComponent<UiSkeleton>();
}

void HouseAdWidgets::Dress(UiSkeleton& figure, const std::string& rig, const std::string& skin,
                           const std::string& animation, bool loop) {
  SkeletonAnimation* s = figure.GetComponent<SkeletonAnimation>();
  if (!s) return;
  std::shared_ptr<const SkeletonData> data;
  try {
    data = SkeletonData::Load(rig);  // cached: the same pointer for the same rig
  } catch (const AssetError& e) {
    Log::WarnOnce("house-ad-rig:" + rig, std::string("house ad figure not shown: ") + e.what());
    // Drops the rig shown before, so a failed load does not leave the previous figure standing.
    s->SetSkeletonData(nullptr);
    return;
  }
  // The rig goes in before the skin and animation, whose names belong to it. Comparing pointers
  // leaves a rig that is already on untouched.
  if (data.get() != s->skeletonData()) s->SetSkeletonData(std::move(data));
  if (s->GetSkinName() != skin) s->SetSkin(skin);
  // A looping animation that is already on track 0 plays on without a jump. A one-shot is started
  // again even under the same name, so asking twice for the same move plays it twice.
  if (s->GetCurrentAnimationName(0) != animation || !loop) s->SetAnimation(0, animation, loop);
}
