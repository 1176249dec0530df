#pragma once
// Base of everything a weak handle can point at (game objects and components).
// Each live object owns one slot in a process-wide table; the slot's generation grows when the
// object goes, so every `Ref` to it reads null from then on.
#include <cstdint>
#include <vector>

namespace rc {

struct Handle {
  uint32_t slot = 0;  // 0 is never used, so a default Handle is null
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  /// A copy is a new object with a handle of its own (used when cloning templates).
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  /// True from the moment Destroy was decided for this object (it may still exist until frame end).
  bool IsDestroying() const { return destroying_; }

  /// Looks a handle up; nullptr when the object is gone.
  static Object* Resolve(Handle h);

 protected:
  friend class Scene;
  bool destroying_ = false;

 private:
  Handle handle_;
};

}  // namespace rc
