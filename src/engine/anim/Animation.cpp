/*
 * Evaluates one animation at a point in time and writes the result into a pose. Apply walks the
 * timelines, has Sample interpolate the keys of each, and combines bone values with the rest
 * placement from the skeleton data. Because it starts from the rest values and not from what the
 * pose held, a second animation applied to the same pose replaces the channels it keys instead of
 * adding to them.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"

namespace rc {

namespace {

/// The value of a timeline at `time`: held before the first and after the last key, shaped by
/// the earlier key's curve in between. Writes `count` components into `out`.
void Sample(const Timeline& tl, float time, int count, float* out) {
  const auto& keys = tl.keys;
  // Finds the first key later than `time`. Where keys share a time the last of them wins, and the
  // span divided by below is always above zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TimelineKey& k) { return t < k.time; });
  if (next == keys.begin()) {
    std::copy_n(keys.front().value, count, out);
    return;
  }
  const TimelineKey& a = *(next - 1);
  if (next == keys.end()) {
    std::copy_n(a.value, count, out);
    return;
  }
  const TimelineKey& b = *next;
  float k = a.curve.Evaluate((time - a.time) / (b.time - a.time));
  for (int i = 0; i < count; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * k;
}

}  // namespace

void Animation::Apply(SkeletonPose& pose, float time) const {
  const SkeletonData* data = pose.data();
  if (!data) return;
  time = std::clamp(time, 0.f, duration);
  float v[4];
  for (const Timeline& tl : timelines) {
    switch (tl.kind) {
      case Timeline::Kind::Rotate: {
        Sample(tl, time, 1, v);
        pose.bones[size_t(tl.target)].rotation = data->bones[size_t(tl.target)].rest.rotation + v[0];
        break;
      }
      case Timeline::Kind::Translate: {
        Sample(tl, time, 2, v);
        const BoneLocal& rest = data->bones[size_t(tl.target)].rest;
        pose.bones[size_t(tl.target)].x = rest.x + v[0];
        pose.bones[size_t(tl.target)].y = rest.y + v[1];
        break;
      }
      case Timeline::Kind::Scale: {
        Sample(tl, time, 2, v);
        const BoneLocal& rest = data->bones[size_t(tl.target)].rest;
        // Keyed scale is a factor: 1 keeps the rest size, and 1.5 on a rest scale of 2 gives 3.
        pose.bones[size_t(tl.target)].scaleX = rest.scaleX * v[0];
        pose.bones[size_t(tl.target)].scaleY = rest.scaleY * v[1];
        break;
      }
      case Timeline::Kind::SlotColor: {
        Sample(tl, time, 4, v);
        pose.slotColors[size_t(tl.target)] = {v[0], v[1], v[2], v[3]};
        break;
      }
    }
  }
}

}  // namespace rc
