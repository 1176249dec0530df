#pragma once
// How an animated value travels from one key to the next: linear, stepped (held until the next
// key), one of the standard easings, or a cubic bezier. Immutable once parsed; Evaluate is pure.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

class KeyCurve {
 public:
  // The easing entries mirror rc::Ease, in the same order (Evaluate relies on it).
  enum class Type : uint8_t {
    Linear, Stepped, Bezier,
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

  constexpr KeyCurve() = default;
  constexpr explicit KeyCurve(Type t) : type_(t) {}
  /// A bezier from (0,0) to (1,1) with control points (x1,y1) and (x2,y2); x1, x2 in 0..1 so that
  /// time only moves forward. Returns nothing for control points outside that range.
  static std::optional<KeyCurve> Bezier(float x1, float y1, float x2, float y2);
  /// "linear", "stepped" or an easing name such as "inOutSine"; nothing for an unknown name.
  static std::optional<KeyCurve> FromName(std::string_view name);
  /// The names FromName accepts, comma separated (for error messages).
  static const char* KnownNames();

  Type type() const { return type_; }
  /// Progress (0 at this key, 1 at the next; easings such as back and elastic overshoot) for a
  /// time fraction `t` in 0..1 between the two keys.
  float Evaluate(float t) const;

 private:
  float EvaluateBezier(float t) const;
  Type type_ = Type::Linear;
  float x1_ = 0.f, y1_ = 0.f, x2_ = 1.f, y2_ = 1.f;
};

}  // namespace rc
