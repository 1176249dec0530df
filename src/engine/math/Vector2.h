/*
 * Small value types for positions and directions, with scalar helpers in `mathf` beside them.
 * Operators return new values, apart from the compound assignments of Vector2, which change it in
 * place. The two vector types convert into each other implicitly, so a Vector3 can be passed where
 * a Vector2 is expected and loses its z there. Interpolation leaves `t` unclamped throughout.
 */
#pragma once
// Plain 2D and 3D vectors in world units; z only orders depth and is otherwise ignored.
#include <cmath>

namespace rc {

struct Vector2 {
  float x = 0.f, y = 0.f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison of the components, with no tolerance: values that differ only by rounding are
  // unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared length.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Vectors too short to have a dependable direction give zero instead of a division by almost
  // nothing.
  Vector2 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  /// Moves `from` toward `to` by at most `maxStep`, never overshooting.
  static Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    Vector2 d = to - from;
    float m = d.Magnitude();
    // Returning `to` itself makes arrival exact, so callers can compare with ==. The second test
    // also prevents a division by zero when the points coincide and `maxStep` is negative.
    if (m <= maxStep || m < 1e-6f) return to;
    // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result is (1.2, 1.6).
    return from + d / m * maxStep;
  }
};

struct Vector3 {
  float x = 0.f, y = 0.f, z = 0.f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}
  constexpr operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  // Includes z, and so does Distance: points with equal x and y but different depths are still
  // apart. Convert to Vector2 first for a flat distance.
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

namespace mathf {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.f;
constexpr float Rad2Deg = 180.f / Pi;
// Not-a-number fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Works in both directions: from 5 toward 2 with a step of 1 gives 4, and from 2.5 it lands
// exactly on 2.
inline float MoveTowards(float from, float to, float maxStep) {
  return std::fabs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}
}  // namespace mathf

}  // namespace rc
