#pragma once
// An army's statue: its hit points, the immortality shield, the "+N" income label and the draw
// order of units walking past it. Damage itself is handled by its Health.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/units/StatueBrokenState.h"

namespace rc {
class SkeletonAnimation;
}

class Statue : public rc::Component {
  RC_COMPONENT(Statue)

 public:
  bool isPlayer = false;
  bool coinAdded = false;
  float a = 0.5f;  ///< height offset of the draw-order rule
  StatueBrokenState state = StatueBrokenState::None;
  /// Hit points of the enemy statue on the first three levels (the others use the base stat).
  float templateHealth = 600.f;

  // Shown on screen by the battle view.
  bool shieldActive = false;
  int goldTextAmount = 0;
  float goldTextAge = -1.f;  ///< seconds since the income label started; < 0 when hidden
  float goldTextOffsetX = 0.f;

  void Awake() override;
  void Start() override;
  /// Runs before Health so the hit points are set before Health takes its maximum.
  int ExecutionOrder() const override { return -50; }
  void Update() override;
  void OnTriggerStay2D(rc::Collider2D& other) override;
  void OnTriggerExit2D(rc::Collider2D& other) override;

  void ShowGoldText(int goldAmount);
  void OnImmortal();

 private:
  rc::Routine Shield();
  // The statue's own picture (a child): looked up once, it is asked for every unit walking past.
  rc::SkeletonAnimation* picture = nullptr;
  rc::SubscriptionBag subscriptions;
};
