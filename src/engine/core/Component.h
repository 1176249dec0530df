#pragma once
// Base of every scene script. The engine calls the hooks in this order (documented once here):
//   Awake      once, when the component first finds its object active in the hierarchy
//              (during Instantiate: after the whole template tree is built);
//   OnEnable   after Awake, and each time it becomes enabled and active again;
//   Start      once, just before its first Update;
//   Update / LateUpdate   every frame while enabled and active (see Scene for the frame order);
//   OnTrigger*2D          after each physics step, for overlaps of this object's colliders;
//   OnDisable  when disabled, deactivated or destroyed while enabled;
//   OnDestroy  once, when its object (or the component itself) is destroyed, children first.
// Routines started by a component stop when it is disabled or destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// Gives a component the copy it needs to be cloned by Instantiate, and tells the engine which
/// per-frame and trigger hooks the class overrides (the others are never called on it). Put it
/// in the class body.
#define RC_COMPONENT(Type)                                                                          \
 public:                                                                                            \
  std::unique_ptr<::rc::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  uint8_t OverriddenHooks() const override {                                                         \
    return typeid(*this) == typeid(Type) ? ::rc::OverriddenHooksOf<Type>() : ::rc::kAllHooks;       \
  }

namespace rc {

class GameObject;
class Transform;
class Collider2D;

/// Hooks the frame calls on every component that has them (see Component::OverriddenHooks).
enum ComponentHook : uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookTriggerEnter = 4,
  kHookTriggerStay = 8,
  kHookTriggerExit = 16,
};
inline constexpr uint8_t kAllHooks = 31;

class Component : public Object {
 public:
  Component() = default;
  /// Copies settings only (enabled flag and the derived class's fields); a copy belongs to no
  /// object until Instantiate attaches it.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override;

  /// A copy for Instantiate; RC_COMPONENT(Type) provides it. Without it the component is left
  /// out of clones (with a warning).
  virtual std::unique_ptr<Component> Clone() const;
  /// After a clone: point references into the template's tree at the clone's objects.
  virtual void OnCloned(const class CloneMap&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Runs `routine` at once up to its first wait; it then resumes in the routine phase of the
  /// frame. Returns an id for StopRoutine. A routine on an inactive component is dropped.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  /// Per-type update order: lower runs earlier; equal orders keep creation order.
  virtual int ExecutionOrder() const { return 0; }
  /// ComponentHook bits of the hooks this class overrides, read once when the component is
  /// added; the engine skips calls to the others (a frame of idle components then costs
  /// nothing). RC_COMPONENT provides it; the default answers every hook. A class deriving from
  /// one with RC_COMPONENT but without its own gets every hook too.
  virtual uint8_t OverriddenHooks() const { return kAllHooks; }
  /// The cached answer of OverriddenHooks.
  uint8_t hooks() const { return hooks_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  uint64_t sequence_ = 0;       // creation order
  int order_ = 0;               // cached ExecutionOrder()
  uint8_t hooks_ = kAllHooks;   // cached OverriddenHooks()
};

/// The hooks `T` overrides, found at compile time: naming an inherited member gives a pointer to
/// a member of the class that declares it.
template <class T> constexpr uint8_t OverriddenHooksOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>)
    m |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>)
    m |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>)
    m |= kHookTriggerExit;
  return m;
}

}  // namespace rc

#include "engine/core/GameObject.h"

namespace rc {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace rc
