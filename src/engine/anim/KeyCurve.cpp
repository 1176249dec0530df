/*
 * Turns a time fraction between two keys into progress, and builds curves from the name or control
 * points a file gives. Bezier and FromName check their input and return nothing when it is bad,
 * leaving the error message to the caller. Evaluate settles both ends itself, then chooses by
 * type: bezier curves are solved numerically here, and the named easings are handed to the tween
 * easings by enum arithmetic.
 */
#include "engine/anim/KeyCurve.h"

#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace rc {

namespace {

using T = KeyCurve::Type;
// There is no "bezier" entry, because that type needs four control points; FromName therefore
// returns nothing for that word.
constexpr std::array<std::pair<std::string_view, T>, 32> kNames{{
    {"linear", T::Linear},       {"stepped", T::Stepped},
    {"inSine", T::InSine},       {"outSine", T::OutSine},       {"inOutSine", T::InOutSine},
    {"inQuad", T::InQuad},       {"outQuad", T::OutQuad},       {"inOutQuad", T::InOutQuad},
    {"inCubic", T::InCubic},     {"outCubic", T::OutCubic},     {"inOutCubic", T::InOutCubic},
    {"inQuart", T::InQuart},     {"outQuart", T::OutQuart},     {"inOutQuart", T::InOutQuart},
    {"inQuint", T::InQuint},     {"outQuint", T::OutQuint},     {"inOutQuint", T::InOutQuint},
    {"inExpo", T::InExpo},       {"outExpo", T::OutExpo},       {"inOutExpo", T::InOutExpo},
    {"inCirc", T::InCirc},       {"outCirc", T::OutCirc},       {"inOutCirc", T::InOutCirc},
    {"inBack", T::InBack},       {"outBack", T::OutBack},       {"inOutBack", T::InOutBack},
    {"inElastic", T::InElastic}, {"outElastic", T::OutElastic}, {"inOutElastic", T::InOutElastic},
    {"inBounce", T::InBounce},   {"outBounce", T::OutBounce},   {"inOutBounce", T::InOutBounce},
}};

}  // namespace

std::optional<KeyCurve> KeyCurve::Bezier(float x1, float y1, float x2, float y2) {
  // Written as a negated range test so that a NaN x, which fails every comparison, is refused too.
  // The y values may leave 0..1, which lets the curve overshoot, but must be finite.
  if (!(x1 >= 0.f && x1 <= 1.f && x2 >= 0.f && x2 <= 1.f) || !std::isfinite(y1) || !std::isfinite(y2))
    return std::nullopt;
  KeyCurve c(Type::Bezier);
  c.x1_ = x1;
  c.y1_ = y1;
  c.x2_ = x2;
  c.y2_ = y2;
  return c;
}

std::optional<KeyCurve> KeyCurve::FromName(std::string_view name) {
  for (auto& [n, t] : kNames)
    if (n == name) return KeyCurve(t);
  return std::nullopt;
}

const char* KeyCurve::KnownNames() {
  return "linear, stepped, a bezier [x1, y1, x2, y2], or in/out/inOut + Sine, Quad, Cubic, Quart, Quint, "
         "Expo, Circ, Back, Elastic, Bounce (e.g. \"inOutSine\")";
}

float KeyCurve::EvaluateBezier(float t) const {
  // x(s) = t is solved for the curve parameter s (Newton, with bisection when the slope is
  // flat), then y(s) is the progress.
  auto coord = [](float s, float p1, float p2) {
    float u = 1.f - s;
    // The curve runs from 0 to 1, so the start point's term drops out and the end point's weight
    // is plain s cubed.
    return 3.f * u * u * s * p1 + 3.f * u * s * s * p2 + s * s * s;
  };
  auto slope = [](float s, float p1, float p2) {
    float u = 1.f - s;
    return 3.f * u * u * p1 + 6.f * u * s * (p2 - p1) + 3.f * s * s * (1.f - p2);
  };
  float s = t;
  for (int i = 0; i < 8; ++i) {
    float err = coord(s, x1_, x2_) - t;
    if (std::fabs(err) < 1e-6f) return coord(s, y1_, y2_);
    float d = slope(s, x1_, x2_);
    // A flat x would make the Newton step explode: with x1 = 1 and x2 = 0 the slope at s = 0.5 is
    // 0.75 - 1.5 + 0.75 = 0.
    if (std::fabs(d) < 1e-6f) break;
    s -= err / d;
    if (s < 0.f || s > 1.f) break;
  }
  // With x1 and x2 in 0..1, x(s) never falls, so lo and hi keep the solution between them while
  // each step halves the gap.
  float lo = 0.f, hi = 1.f;
  s = t;
  for (int i = 0; i < 30; ++i) {
    float x = coord(s, x1_, x2_);
    if (std::fabs(x - t) < 1e-6f) break;
    (x < t ? lo : hi) = s;
    s = 0.5f * (lo + hi);
  }
  return coord(s, y1_, y2_);
}

// An easing added to only one of the enums changes this distance and stops the build; the order in
// between has to be kept equal by hand.
static_assert(int(KeyCurve::Type::InOutBounce) - int(KeyCurve::Type::InSine) ==
                  int(Ease::InOutBounce) - int(Ease::InSine),
              "key curve easings must mirror the tween easings");

float KeyCurve::Evaluate(float t) const {
  // The ends are exact for every type: a stepped curve gives 0 up to the next key and 1 at it.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (type_) {
    case Type::Linear: return t;
    case Type::Stepped: return 0.f;
    case Type::Bezier: return EvaluateBezier(t);
    default:
      // The easing types follow the tween easings one for one, in the same order.
      return Easing::Evaluate(Ease(int(type_) - int(Type::InSine) + int(Ease::InSine)), t);
  }
}

}  // namespace rc
