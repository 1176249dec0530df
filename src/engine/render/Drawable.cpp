/*
 * Keeps the unordered list behind Live(): both constructors append the object, and the destructor
 * fills its slot with the last entry, avoiding a search or shift.
 */
#include "engine/render/Drawable.h"

#include <vector>

namespace rc {

namespace {
struct Registry {
  std::vector<Drawable*> live;
  uint64_t next = 1;
};
// Never destroyed: drawables owned by static objects may outlive any static registry.
Registry& Reg() {
  static Registry* r = new Registry;
  return *r;
}
}  // namespace

Drawable::Drawable() { Register(); }

Drawable::Drawable(const Drawable& o) : Component(o), sortingOrder(o.sortingOrder), sortKey(o.sortKey), tint(o.tint) {
  Register();
}

void Drawable::Register() {
  Registry& r = Reg();
  creation_ = r.next++;
  slot_ = r.live.size();
  r.live.push_back(this);
}

Drawable::~Drawable() {
  auto& live = Reg().live;
  Drawable* moved = live.back();
  // If this object is itself last, these writes change nothing and pop_back removes it.
  live[slot_] = moved;
  moved->slot_ = slot_;
  live.pop_back();
}

std::span<Drawable* const> Drawable::Live() { return Reg().live; }

}  // namespace rc
