#pragma once
// The gallery's stick figure: keeps a rig standing in an interface frame (mapping the frame from
// canvas units to world units through the main camera), draws a light backdrop and a strip of
// ground behind it, and plays the rig's animations one after another, changing skin each round.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Event.h"
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UiGalleryRig : public rc::Drawable {
  RC_COMPONENT(UiGalleryRig)

 public:
  rc::Ref<rc::RectTransform> frame;
  rc::Ref<rc::SkeletonAnimation> rig;
  rc::Ref<rc::Text> caption;

  void Start() override;
  void LateUpdate() override;
  void Draw(rc::DrawList& list) override;

 private:
  void PlayNext();
  rc::SubscriptionBag subs_;  // a copy starts empty
  rc::Rect backdrop_{};       // world units
  int next_ = 0;
  int round_ = 0;
};
