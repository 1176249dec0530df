#pragma once
// What a tween drives: reads the start value when the tween begins, then writes the value for
// each eased progress. ValueChannel does this for any tweenable type through a getter and a
// setter; integers are rounded and written only when the whole number changes.
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace rc {

class TweenChannel {
 public:
  virtual ~TweenChannel() = default;
  /// Reads the start value; called once, when the tween's delay is over.
  virtual void Begin() = 0;
  /// Writes the value at eased progress `e` (0 = start, 1 = end; may leave 0..1 when overshooting).
  virtual void Apply(float e) = 0;
};

/// The types a tween can drive.
template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                                   std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// The value a fraction `e` of the way from `a` to `b`; integers round to the nearest.
inline float Interpolate(float a, float b, float e) { return a + (b - a) * e; }
inline int Interpolate(int a, int b, float e) { return int(std::lround(double(a) + (double(b) - double(a)) * e)); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
inline Color Interpolate(Color a, Color b, float e) { return Color::Lerp(a, b, e); }

template <class T, class Getter, class Setter>
class ValueChannel final : public TweenChannel {
  static_assert(kTweenable<T>, "tweens drive float, int, Vector2, Vector3 or Color");

 public:
  ValueChannel(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Begin() override {
    start_ = T(get_());
    if constexpr (std::is_same_v<T, int>) {
      last_ = start_;
      set_(start_);  // a count-up shows its first number at once
    }
  }
  void Apply(float e) override {
    T v = Interpolate(start_, end_, e);
    if constexpr (std::is_same_v<T, int>) {
      if (v == last_) return;  // labels re-lay out only when the number changes
      last_ = v;
    }
    set_(v);
  }

 private:
  Getter get_;
  Setter set_;
  T start_{}, end_;
  T last_{};
};

}  // namespace rc
