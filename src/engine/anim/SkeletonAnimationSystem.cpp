#include "engine/anim/SkeletonAnimationSystem.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rc {

SkeletonAnimationSystem& SkeletonAnimationSystem::Instance() {
  static SkeletonAnimationSystem system;
  return system;
}

SkeletonAnimationSystem::SkeletonAnimationSystem() {
  skeletons_.reserve(256);
  // No scene-unload reset: every skeleton leaves through OnDisable when its object goes, and
  // skeletons on objects kept across scenes must keep advancing.
  Scene::AddHook(FramePhase::Animation, [this](float dt) { Advance(dt); });
}

void SkeletonAnimationSystem::Register(SkeletonAnimation* s) {
  if (std::find(skeletons_.begin(), skeletons_.end(), s) == skeletons_.end()) skeletons_.push_back(s);
}

void SkeletonAnimationSystem::Unregister(SkeletonAnimation* s) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), s);
  if (it == skeletons_.end()) return;
  if (advancing_) {
    *it = nullptr;  // the advancing loop walks by index; close the gap afterwards
    holes_ = true;
  } else {
    skeletons_.erase(it);
  }
}

void SkeletonAnimationSystem::Advance(float gameSeconds) {
  advancing_ = true;
  const float realSeconds = Time::unscaledDeltaTime();
  // Skeletons enabled by a callback join next frame, so they start from time 0 as set.
  const size_t n = skeletons_.size();
  for (size_t i = 0; i < n; ++i)
    if (SkeletonAnimation* s = skeletons_[i]) s->Advance(s->unscaledTime ? realSeconds : gameSeconds);
  advancing_ = false;
  if (holes_) Compact();
}

void SkeletonAnimationSystem::Compact() {
  std::erase(skeletons_, nullptr);
  holes_ = false;
}

size_t SkeletonAnimationSystem::count() const {
  return size_t(std::count_if(skeletons_.begin(), skeletons_.end(), [](auto* s) { return s != nullptr; }));
}

}  // namespace rc
