#include "game/app/UiGalleryAnimator.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

void UiGalleryAnimator::Start() {
  if (rc::Slider* s = slider.Get()) {
    auto show = [this](float v) {
      if (rc::Text* t = sliderLabel.Get()) t->text = "Volume <color=#F5C518>" + std::to_string(int(std::lround(v))) + "</color>";
    };
    show(s->value());
    subs_ += s->onValueChanged.Subscribe(show);
  }
}

void UiGalleryAnimator::Update() {
  clock_ += rc::Time::unscaledDeltaTime();
  // Each fill runs its own phase so the row shows several amounts at once.
  for (size_t i = 0; i < fills.size(); ++i)
    if (rc::Image* img = fills[i].Get()) {
      double t = 0.3 + clock_ * 0.2 + double(i) * 0.09;
      img->fillAmount = float(t - std::floor(t));
    }
}
