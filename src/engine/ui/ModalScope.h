#pragma once
// A part of the interface that covers what lies under it (a pop-up, the pause panel, an end
// panel, a full-screen ad): while one is shown, only the keys inside the top one act, so no key
// reaches a battle that a panel covers. The top one is the one on the highest canvas, and among
// those the one shown last (a pop-up opened over a pop-up owns the keys until it closes).
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace rc {

class ModalScope : public Component {
  RC_COMPONENT(ModalScope)

 public:
  void OnEnable() override;
  void OnDisable() override;

  /// The covering part that owns the keys now, or nullptr when none is shown.
  static ModalScope* Top();
  static bool AnyShown() { return Top() != nullptr; }
  /// Whether a key bound on `obj` may act now: it lies inside the top covering part, or none
  /// is shown and it lies inside no covering part.
  static bool KeysReach(const GameObject& obj);
  /// The covering part nearest above `obj` (itself included), or nullptr.
  static ModalScope* Enclosing(const GameObject& obj);

  uint64_t shownOrder() const { return shownOrder_; }
  /// The sorting order of the canvas it is drawn on.
  int canvasOrder() const;

 private:
  static std::vector<ModalScope*>& Shown();
  uint64_t shownOrder_ = 0;
};

}  // namespace rc
