#pragma once
// Weak handle to a game object or component: reads null once the object is destroyed.
// Keep these, never raw pointers, across frames.
#include <type_traits>

#include "engine/core/Object.h"

namespace rc {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : handle_(o.GetHandle()) {}

  /// The object, or nullptr once it is gone. Also null while it is being destroyed.
  T* Get() const {
    Object* o = Object::Resolve(handle_);
    if (!o || o->IsDestroying()) return nullptr;
    return static_cast<T*>(o);
  }
  /// The object even during its own destruction (for OnDestroy-time bookkeeping).
  T* GetEvenIfDestroying() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  /// Alive and not being destroyed; needs no complete type.
  explicit operator bool() const {
    Object* o = Object::Resolve(handle_);
    return o && !o->IsDestroying();
  }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { handle_ = {}; }
  Handle GetHandle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace rc
