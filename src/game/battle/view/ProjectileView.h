#pragma once
// The picture of a flying arrow or bone: an arrow points along its flight with fletching in its
// side's colour; once stuck in the ground its head is buried and it wobbles to rest; an arrow
// that missed fades out. A bone tumbles end over end.
#include "engine/render/Drawable.h"

class Projectile;

class ProjectileView : public rc::Drawable {
  RC_COMPONENT(ProjectileView)

 public:
  bool playerSide = true;

  ProjectileView() { sortingOrder = 200; }
  void Awake() override;
  void Update() override;
  void Draw(rc::DrawList& list) override;

  /// The stuck arrow's extra tilt at `age` seconds after landing, degrees: a damped shake.
  static float Wobble(float age);

 private:
  void DrawArrow(rc::DrawList& list, rc::Vector2 at, float degrees, bool headless, float alpha);
  void DrawBone(rc::DrawList& list, rc::Vector2 at, float degrees, float alpha);
  Projectile* projectile_ = nullptr;
  float stuckAge_ = 0.f;
  float spin_ = 0.f;
};
