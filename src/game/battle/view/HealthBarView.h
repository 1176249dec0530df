#pragma once
// The health bar over a soldier or a statue while it is shown (Health::healthBarVisibleFor),
// filled to the fraction of hit points left, in its side's colour, above every unit.
#include "engine/render/Drawable.h"

class Health;

class HealthBarView : public rc::Drawable {
  RC_COMPONENT(HealthBarView)

 public:
  /// Bar size in world units, and its height above the object's feet when the rig has no
  /// "text" anchor above the head.
  rc::Vector2 size{0.9f, 0.13f};
  float height = 1.9f;
  bool playerSide = true;

  HealthBarView() { sortingOrder = 1000; }
  void Awake() override;
  /// Keeps the bar above the scenery's draw-order rules, which may have changed it.
  void LateUpdate() override { sortingOrder = 1000; }
  void Draw(rc::DrawList& list) override;

 private:
  rc::Vector2 Anchor() const;
  Health* health_ = nullptr;  // on this object
};
