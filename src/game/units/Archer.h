#pragma once
// The archer's class part (archers and archer towers): a four-step shot whose release launches
// an arrow at the target along a ballistic path. Its reach is 0.7 of the template's.
#include "engine/core/Ref.h"
#include "game/units/ClassPart.h"

class Archer : public ClassPart {
  RC_COMPONENT(Archer)

 public:
  rc::Ref<rc::GameObject> projectileTemplate;
  /// Angle of the shot above the horizontal, degrees (the shot point's rotation).
  float shotAngle = 30.f;

  void Start() override;
  void Attack() override;
  void LaunchProjectile(rc::GameObject* target) override;
  /// Where a new arrow appears: the rig's "shotPoint" anchor, else a point at chest height.
  rc::Vector3 GetShotPoint() const;
};
