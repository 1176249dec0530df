#pragma once
// Position, rotation about z (degrees) and scale of a game object, relative to its parent.
#include <string>

#include "engine/math/Vector2.h"

namespace rc {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition{};
  float localRotation = 0.f;  ///< degrees, counter-clockwise
  Vector3 localScale{1.f, 1.f, 1.f};

  /// World position, walking up the parents.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  /// World rotation in degrees.
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// Product of the scales up the parents (lossy scale).
  Vector2 lossyScale() const;

  /// Maps a point in this object's local space to world space, and back.
  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Direct child by name, or a path "a/b/c"; nullptr when absent.
  Transform* Find(const std::string& name) const;

 private:
  GameObject& owner_;
};

}  // namespace rc
