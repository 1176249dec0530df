#include "engine/core/Object.h"

namespace rc {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
};
Table& table() {
  // Never destroyed: objects still held by other statics (the scene's world) are destroyed at
  // process exit after this function's statics would be, and must still find their slot.
  static Table* t = new Table();
  return *t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = uint32_t(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot].object = this;
  handle_ = {slot, t.slots[slot].generation};
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[handle_.slot];
  s.object = nullptr;
  ++s.generation;
  t.freeSlots.push_back(handle_.slot);
}

Object* Object::Resolve(Handle h) {
  Table& t = table();
  if (h.slot == 0 || h.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.slot];
  return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace rc
