/*
 * Builds each property tween from two lambdas, one reading the current value and one writing the
 * next, and CountUp from a writer alone. The element is captured by reference and also passed to
 * SetTarget, which ties the tween to it. The tween is returned by reference so that the caller can
 * go on configuring it.
 */
#include "engine/ui/UiTweens.h"

namespace rc {

// Each setter may use its raw reference: a tween stops before touching a destroyed target.

Tween& UiTweens::AnchorPos(RectTransform& rt, Vector2 to, float duration) {
  return Tweens::To([&rt] { return rt.anchoredPosition; }, [&rt](Vector2 v) { rt.anchoredPosition = v; }, to, duration)
      .SetTarget(&rt);
}

Tween& UiTweens::AnchorPosX(RectTransform& rt, float to, float duration) {
  // Touches x alone, so a tween of y can run on the same element without either overwriting the
  // other.
  return Tweens::To([&rt] { return rt.anchoredPosition.x; }, [&rt](float x) { rt.anchoredPosition.x = x; }, to, duration)
      .SetTarget(&rt);
}

Tween& UiTweens::AnchorPosY(RectTransform& rt, float to, float duration) {
  return Tweens::To([&rt] { return rt.anchoredPosition.y; }, [&rt](float y) { rt.anchoredPosition.y = y; }, to, duration)
      .SetTarget(&rt);
}

Tween& UiTweens::Fade(Graphic& g, float to, float duration) {
  return Tweens::To([&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, to, duration).SetTarget(&g);
}

Tween& UiTweens::Fade(CanvasGroup& group, float to, float duration) {
  // An ease that overshoots passes its end value; the clamp stores 1.1 as 1.
  return Tweens::To([&group] { return group.alpha; }, [&group](float a) { group.alpha = mathf::Clamp01(a); }, to, duration)
      .SetTarget(&group);
}

Tween& UiTweens::ColorTo(Graphic& g, Color to, float duration) {
  return Tweens::To([&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, duration).SetTarget(&g);
}

Tween& UiTweens::FillAmount(Image& img, float to, float duration) {
  return Tweens::To([&img] { return img.fillAmount; }, [&img](float f) { img.fillAmount = mathf::Clamp01(f); }, to,
                    duration)
      .SetTarget(&img);
}

Tween& UiTweens::CountUp(Text& label, int from, int to, float duration, std::function<std::string(int)> format) {
  // The formatter is moved into the callback because it is needed after this call returns.
  return Tweens::CountUp(from, to, duration,
                         [&label, format = std::move(format)](int n) {
                           label.text = format ? format(n) : std::to_string(n);
                         })
      .SetTarget(&label);
}

}  // namespace rc
