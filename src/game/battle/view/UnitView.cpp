/*
 * Times how long a soldier has been dead and lowers its rig's alpha to match.
 */
#include "game/battle/view/UnitView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/units/CharacterController2D.h"

void UnitView::Start() { unit_ = GetComponent<CharacterController2D>(); }

void UnitView::Update() {
  if (!unit_ || !unit_->IsDead()) return;
  deadFor_ = deadFor_ < 0.f ? 0.f : deadFor_ + rc::Time::deltaTime();
  // Opaque until 3.4 s, half faded at 4.15 s, invisible from 4.9 s.
  if (rc::SkeletonAnimation* rig = unit_->GetSkeleton())
    rig->tint.a = rc::mathf::Clamp01(1.f - (deadFor_ - kFadeStart) / kFadeTime);
}
