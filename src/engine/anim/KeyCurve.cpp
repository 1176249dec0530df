#include "engine/anim/KeyCurve.h"

#include <array>
#include <cmath>
#include <utility>

namespace rc {

namespace {

constexpr float kPi = 3.14159265358979f;

using T = KeyCurve::Type;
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

float Power(float t, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
// Out and in-out forms built from an "in" form keep the family consistent.
float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1.f - Power(1.f - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * Power(2.f * t, n) : 1.f - 0.5f * Power(2.f * (1.f - t), n);
}

float OutBounce(float t) {
  // Four parabolic hops of falling height.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;  // about a 10% overshoot

float InBack(float t) { return t * t * ((kBack + 1.f) * t - kBack); }

float InElastic(float t) {
  if (t <= 0.f || t >= 1.f) return t;
  return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
}

}  // namespace

std::optional<KeyCurve> KeyCurve::Bezier(float x1, float y1, float x2, float y2) {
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
    if (std::fabs(d) < 1e-6f) break;
    s -= err / d;
    if (s < 0.f || s > 1.f) break;
  }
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

float KeyCurve::Evaluate(float t) const {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (type_) {
    case Type::Linear: return t;
    case Type::Stepped: return 0.f;
    case Type::Bezier: return EvaluateBezier(t);
    case Type::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Type::OutSine: return std::sin(t * kPi * 0.5f);
    case Type::InOutSine: return 0.5f * (1.f - std::cos(t * kPi));
    case Type::InQuad: return InPow(t, 2);
    case Type::OutQuad: return OutPow(t, 2);
    case Type::InOutQuad: return InOutPow(t, 2);
    case Type::InCubic: return InPow(t, 3);
    case Type::OutCubic: return OutPow(t, 3);
    case Type::InOutCubic: return InOutPow(t, 3);
    case Type::InQuart: return InPow(t, 4);
    case Type::OutQuart: return OutPow(t, 4);
    case Type::InOutQuart: return InOutPow(t, 4);
    case Type::InQuint: return InPow(t, 5);
    case Type::OutQuint: return OutPow(t, 5);
    case Type::InOutQuint: return InOutPow(t, 5);
    case Type::InExpo: return std::pow(2.f, 10.f * t - 10.f);
    case Type::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Type::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Type::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Type::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Type::InOutCirc:
      return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                      : 0.5f * (1.f + std::sqrt(1.f - 4.f * (1.f - t) * (1.f - t)));
    case Type::InBack: return InBack(t);
    case Type::OutBack: return 1.f - InBack(1.f - t);
    case Type::InOutBack: return t < 0.5f ? 0.5f * InBack(2.f * t) : 1.f - 0.5f * InBack(2.f * (1.f - t));
    case Type::InElastic: return InElastic(t);
    case Type::OutElastic: return 1.f - InElastic(1.f - t);
    case Type::InOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2.f * t) : 1.f - 0.5f * InElastic(2.f * (1.f - t));
    case Type::InBounce: return 1.f - OutBounce(1.f - t);
    case Type::OutBounce: return OutBounce(t);
    case Type::InOutBounce: return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
  }
  return t;
}

}  // namespace rc
