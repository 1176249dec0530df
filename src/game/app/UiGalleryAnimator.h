#pragma once
// Keeps the gallery alive: sweeps its fill images through 0..1 and shows the slider's value
// in a label. Runs on real time so it also moves while the game is paused.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UiGalleryAnimator : public rc::Component {
  RC_COMPONENT(UiGalleryAnimator)

 public:
  std::vector<rc::Ref<rc::Image>> fills;
  rc::Ref<rc::Slider> slider;
  rc::Ref<rc::Text> sliderLabel;

  void Start() override;
  void Update() override;

 private:
  rc::SubscriptionBag subs_;  // a copy starts empty
  double clock_ = 0.0;
};
