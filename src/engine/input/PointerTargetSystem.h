#pragma once
// Routes pointers that the interface did not take to the world's tap targets: converts the
// window position to world units and presses the best PointerTarget under it. Process-wide,
// created on first use; registered with Input after the interface.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerReceiver.h"

namespace rc {

class PointerTarget;

class PointerTargetSystem final : public PointerReceiver {
 public:
  static PointerTargetSystem& Instance();

  /// Window pixels to world units; nullopt when there is no camera to ask. By default it asks
  /// Camera::main(); tests and tools may replace it.
  std::function<std::optional<Vector2>(Vector2 windowPixels)> screenToWorld;
  /// Resets screenToWorld to the main camera's mapping.
  void UseMainCamera();

  /// The best target under a window position, or nullptr.
  PointerTarget* TargetAt(Vector2 windowPixels);

  void Register(PointerTarget* t);
  void Unregister(PointerTarget* t);

  bool IsOver(Vector2 windowPosition) override;
  bool PointerDown(const PointerEventData& e) override;
  void PointerMove(const PointerEventData& e) override;
  void PointerUp(const PointerEventData& e) override;
  void Cancel(int64_t pointerId) override;

 private:
  PointerTargetSystem();
  struct Press {
    int64_t pointerId;
    Ref<PointerTarget> target;
  };
  Press* FindPress(int64_t pointerId);

  std::vector<PointerTarget*> targets_;  // enabled targets; each leaves in its OnDisable
  std::vector<Press> presses_;
};

}  // namespace rc
