/*
 * Keeps the formation slots and unit list that both armies share. For a new formation
 * ReleaseDefPos comes first, then ReassignDefencePositions lets living units claim the freed
 * slots. Units and anchors are held by reference and may be gone, so they are checked before use.
 */
#include "game/battle/Army.h"

#include <algorithm>

#include "game/units/CharacterController2D.h"

rc::Vector3 Army::PositionOf(const rc::Ref<rc::GameObject>& o) {
  rc::GameObject* g = o.Get();
  return g ? g->transform.position() : rc::Vector3{};
}

void Army::ReleaseDefPos() {
  auto& slots = config.defencePositions;
  const int count = std::min(config.maxPosAmount, int(slots.size()));
  for (int i = 0; i < count; ++i) {
    slots[size_t(i)].available = true;
    slots[size_t(i)].priorityValue = -1;
  }
  for (auto& ref : SpawnedTroops())
    if (CharacterController2D* u = ref.Get()) u->holdsSlot = false;
}

void Army::ReassignDefencePositions() {
  // Lower numbers choose first; a unit with a priority outside 0 to 4 gets no turn.
  for (int priority = 0; priority <= 4; ++priority) {
    // Copy: a unit finding its slot never changes the list, but stay safe against deaths.
    std::vector<rc::Ref<CharacterController2D>> units = SpawnedTroops();
    for (auto& ref : units) {
      CharacterController2D* u = ref.Get();
      if (u && !u->IsDead() && u->GetPriority() == priority) u->FindEmptySlot();
    }
  }
}

rc::GameObject* Army::TemplateAt(int troopIndex) const {
  if (troopIndex < 0 || troopIndex >= int(troopTemplates.size())) return nullptr;
  return troopTemplates[size_t(troopIndex)].Get();
}

void Army::RemoveSpawned(CharacterController2D* unit) {
  auto& list = SpawnedTroops();
  std::erase_if(list, [unit](const rc::Ref<CharacterController2D>& r) {
    // Also matches a unit already being destroyed, and drops entries whose object is gone.
    return r.GetEvenIfDestroying() == unit || !r.GetEvenIfDestroying();
  });
}
