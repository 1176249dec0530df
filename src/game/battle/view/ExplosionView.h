#pragma once
// The picture of an explosion (a giant's stomp, a wizard's spell): a flash and a ring that
// races out to the blast's radius and fades, with debris and dust thrown into the battle's
// effects when it appears.
#include "engine/render/Drawable.h"

class Explosion;

class ExplosionView : public rc::Drawable {
  RC_COMPONENT(ExplosionView)

 public:
  /// Seconds the ring takes to reach the radius and fade.
  static constexpr float kRingTime = 0.4f;

  ExplosionView() { sortingOrder = 890; }
  void Start() override;
  void Draw(rc::DrawList& list) override;

 private:
  Explosion* explosion_ = nullptr;
  float radius_ = 1.2f;
  bool magic_ = false;
};
