#pragma once
// Tweens of interface properties on top of the generic tween manager: anchored position, fade,
// colour, fill amount and a number counting up in a label. Each tween is tied to the element it
// changes, so destroying the element stops it quietly and Tweens::Kill(element or its object)
// ends it. Like every tween they run on game time unless .SetRealtime() is asked for (do ask,
// for panels shown while the game is paused).
//
//   UiTweens::AnchorPosY(*panel, 0.f, 0.4f).SetEase(Ease::OutBack).SetRealtime();
//   UiTweens::CountUp(*goldLabel, 0, reward, 1.f, [](int n) { return "+" + std::to_string(n); });
#include <functional>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rc {

class UiTweens {
 public:
  /// anchoredPosition (both axes, x only, y only), canvas units.
  static Tween& AnchorPos(RectTransform& rt, Vector2 to, float duration);
  static Tween& AnchorPosX(RectTransform& rt, float to, float duration);
  static Tween& AnchorPosY(RectTransform& rt, float to, float duration);
  /// The alpha of an image or a label's colour, 0..1.
  static Tween& Fade(Graphic& g, float to, float duration);
  /// The alpha of a whole panel.
  static Tween& Fade(CanvasGroup& group, float to, float duration);
  /// The whole colour, alpha included.
  static Tween& ColorTo(Graphic& g, Color to, float duration);
  /// Image::fillAmount, 0..1.
  static Tween& FillAmount(Image& img, float to, float duration);
  /// Writes each whole number from `from` to `to` into the label, once each, ending on `to`.
  /// `format` turns a number into the text (plain digits when empty).
  static Tween& CountUp(Text& label, int from, int to, float duration,
                        std::function<std::string(int)> format = nullptr);
};

}  // namespace rc
