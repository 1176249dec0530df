/*
 * Tracks the enabled covering parts in a static list and decides which one owns the keys. Top
 * compares canvas order first and showing order second, and KeysReach compares its result with the
 * nearest enabled scope above an object.
 */
#include "engine/ui/ModalScope.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace rc {

namespace {
uint64_t g_nextShown = 0;
}

std::vector<ModalScope*>& ModalScope::Shown() {
  static std::vector<ModalScope*> shown;
  return shown;
}

void ModalScope::OnEnable() {
  // Taken anew on every enable, so a part that is hidden and shown again outranks its equals on
  // the same canvas.
  shownOrder_ = ++g_nextShown;
  Shown().push_back(this);
}

void ModalScope::OnDisable() {
  auto& s = Shown();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

int ModalScope::canvasOrder() const {
  const Canvas* c = gameObject().GetComponentInParent<Canvas>();
  return c ? c->sortingOrder : 0;
}

ModalScope* ModalScope::Top() {
  ModalScope* top = nullptr;
  for (ModalScope* m : Shown()) {
    if (!top || m->canvasOrder() > top->canvasOrder() ||
        (m->canvasOrder() == top->canvasOrder() && m->shownOrder_ > top->shownOrder_))
      top = m;
  }
  return top;
}

ModalScope* ModalScope::Enclosing(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (ModalScope* m = o->GetComponent<ModalScope>(); m && m->isActiveAndEnabled()) return m;
  return nullptr;
}

bool ModalScope::KeysReach(const GameObject& obj) { return Enclosing(obj) == Top(); }

}  // namespace rc
