#pragma once
// The standard easing curves a tween can follow, as functions of normalised time.
// Every curve starts exactly at 0 and ends exactly at 1; Back and Elastic overshoot between.
#include <array>
#include <cstdint>

namespace rc {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  static constexpr int kCount = int(Ease::InOutBounce) + 1;

  /// Eased progress for `t` in 0..1 (clamped): 0 at t <= 0, 1 at t >= 1, the curve between.
  static float Evaluate(Ease ease, float t);
  /// The curve's name ("OutBack"), for logs and test names.
  static const char* Name(Ease ease);
  /// Every curve, in declaration order.
  static std::array<Ease, kCount> All();
};

}  // namespace rc
