#pragma once
// Advances every enabled SkeletonAnimation once a frame, in the animation phase, with the frame's
// game time (real time for those that ask). One per process; it hooks itself into the frame the
// first time it is used.
#include <cstddef>
#include <vector>

namespace rc {

class SkeletonAnimation;

class SkeletonAnimationSystem {
 public:
  /// The process-wide system; registers its frame hooks on first use.
  static SkeletonAnimationSystem& Instance();

  /// Called from OnEnable/OnDisable. Safe while the system is advancing (from an animation
  /// callback): a skeleton enabled then starts advancing next frame, one disabled stops at once.
  void Register(SkeletonAnimation* s);
  void Unregister(SkeletonAnimation* s);
  /// Advances every registered skeleton by `gameSeconds` (or the frame's real time when it asks).
  void Advance(float gameSeconds);
  size_t count() const;

 private:
  SkeletonAnimationSystem();
  void Compact();

  std::vector<SkeletonAnimation*> skeletons_;  // registration order; null while advancing = left
  bool advancing_ = false;
  bool holes_ = false;
};

}  // namespace rc
