#pragma once
// What the battle view adds to a statue: its draw-order rule (units a little above its base
// pass behind it), the glowing shield while it cannot be hurt, and a carved figure drawn in
// place of its rig when the rig could not be loaded (cracking with each break stage, falling
// to rubble when it collapses).
#include "engine/render/Drawable.h"

class Statue;
class Health;
namespace rc {
class SkeletonAnimation;
}

class StatueView : public rc::Drawable {
  RC_COMPONENT(StatueView)

 public:
  void Start() override;
  void Update() override;
  void Draw(rc::DrawList& list) override;

 private:
  void DrawFigure(rc::DrawList& list, rc::Vector2 base, float collapse);
  void DrawRubble(rc::DrawList& list, rc::Vector2 base, float amount);
  void DrawShield(rc::DrawList& list, rc::Vector2 base);
  Statue* statue_ = nullptr;
  Health* health_ = nullptr;
  rc::SkeletonAnimation* rig_ = nullptr;  // the picture child's
  float collapseAge_ = -1.f;              // seconds since the collapse began; < 0 before
};
