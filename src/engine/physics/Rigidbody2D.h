#pragma once
// A body the physics world moves: gravity, velocity, forces and damping act on it, and after
// each step its position (and rotation, unless frozen) is copied back into its transform.
// Colliders on its object and its children become parts of it.
//
// Defaults suit a soldier: mass 1 and a linear damping of 8 per second, so an explosion's push
// of AddForce({5, 0}, ForceMode::Impulse) slides a unit about 0.6 units and stops it within half
// a second. Units also set gravity scale 0. A projectile sets linear damping 0 (and keeps gravity
// scale 1), or damping would brake its flight.
//
// Settings may be changed at any time, on templates too: a clone starts from the template's.
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBodyLink.h"

class b2Joint;

namespace rc {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D {
  Dynamic,    ///< moved by gravity, forces and velocity
  Kinematic,  ///< moved by velocity only; two kinematic bodies never report overlaps
  Static,     ///< never moves by itself
};

enum class ForceMode {
  Force,    ///< newtons, spread over the next physics step
  Impulse,  ///< newton-seconds, changes the velocity at once
};

/// Bit flags: axes and rotation the physics world leaves alone.
enum class RigidbodyConstraints2D : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = FreezePositionX | FreezePositionY,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint8_t(a) | uint8_t(b));
}
/// True when every flag of `flag` is set in `set`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (uint8_t(set) & uint8_t(flag)) == uint8_t(flag);
}

class Rigidbody2D : public Component {
  RC_COMPONENT(Rigidbody2D)
 public:
  static constexpr float kDefaultMass = 1.f;            ///< kilograms
  static constexpr float kDefaultLinearDamping = 8.f;  ///< per second

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  /// Multiplies the world's gravity for this body (0 for units, 1 for projectiles).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// Kilograms; values that are not positive numbers are refused with a warning.
  float mass() const { return mass_; }
  void SetMass(float kilograms);

  /// How fast the velocity dies away, per second (0: never). Negative values are refused.
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float perSecond);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);

  /// World units per second. Set before the body is enabled, it is where the body starts.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);

  /// Force: newtons over the next step. Impulse: newton-seconds, at once. Only dynamic bodies
  /// respond; frozen axes ignore it.
  void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);

  /// True while the body is in the physics world (enabled and active).
  bool isSimulated() const { return rt_.link.body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsBodyLink link;
    int index = -1;                     // slot in the world's body list
    std::vector<Collider2D*> colliders;  // the colliders that are part of this body
    Vector2 pendingForce{};             // newtons, applied at the next step
    Vector2 lockedPosition{};           // where frozen axes are held during a step
    bool massDirty = false;             // a collider's outline changed: mass data to redo
    b2Joint* hubJoint = nullptr;        // ties the body into the world's one island while awake
  };

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.f;
  float mass_ = kDefaultMass;
  float linearDamping_ = kDefaultLinearDamping;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  Vector2 velocity_{};  // kept while the body is out of the world
  Runtime rt_;
};

}  // namespace rc
