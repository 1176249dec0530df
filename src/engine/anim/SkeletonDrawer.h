#pragma once
// Emits a posed skeleton's attachments into a draw list, slot by slot in draw order, in world
// units: points through their bone's world matrix, widths and radii by its scale, colours as
// shape x skin slot colour x animated slot colour x tint. Allocates nothing once its scratch
// buffer has grown to the largest shape drawn.
#include "engine/math/Color.h"

namespace rc {

class DrawList;
class SkeletonData;
class SkeletonPose;
struct SkinData;

class SkeletonDrawer {
 public:
  /// `pose` must hold world matrices for `data` (SkeletonPose::ComputeWorld).
  static void Draw(const SkeletonData& data, const SkeletonPose& pose, const SkinData& skin, Color tint,
                   DrawList& list);
};

}  // namespace rc
