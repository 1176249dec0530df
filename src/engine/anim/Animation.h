#pragma once
// One named animation of a skeleton: keyed bone rotation, translation and scale, slot colour
// keys, and events at times. Immutable once loaded; owned by its SkeletonData.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/KeyCurve.h"

namespace rc {

class SkeletonPose;

struct TimelineKey {
  float time = 0.f;
  float value[4] = {0.f, 0.f, 0.f, 0.f};  ///< rotate: [0]; translate and scale: [0], [1]; colour: rgba
  KeyCurve curve;                         ///< from this key to the next
};

struct Timeline {
  enum class Kind : uint8_t { Rotate, Translate, Scale, SlotColor };
  Kind kind = Kind::Rotate;
  int target = 0;  ///< bone index, or slot index for SlotColor
  std::vector<TimelineKey> keys;  ///< by time, never empty
};

class Animation {
 public:
  std::string name;
  float duration = 0.f;  ///< seconds; one cycle of a looped animation
  std::vector<Timeline> timelines;
  std::vector<AnimationEvent> events;  ///< by time

  /// Writes the keyed values at `time` (seconds, clamped to 0..duration) over `pose`: rotation
  /// adds to the bone's rest rotation, translation to its rest position, scale multiplies its
  /// rest scale, colour multiplies the skin's slot colour. Bones this animation does not key
  /// are left as they are, which is how higher tracks override only what they key.
  void Apply(SkeletonPose& pose, float time) const;
};

}  // namespace rc
