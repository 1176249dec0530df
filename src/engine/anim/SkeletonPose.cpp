/*
 * Keeps local bone transforms and turns them into world matrices in one forward pass. Reset must
 * come first; changed locals show up in `world` only after the next ComputeWorld.
 */
#include "engine/anim/SkeletonPose.h"

#include "engine/anim/SkeletonData.h"

namespace rc {

void SkeletonPose::Reset(const SkeletonData* data) {
  data_ = data;
  size_t boneCount = data ? data->bones.size() : 0, slotCount = data ? data->slots.size() : 0;
  bones.assign(boneCount, {});
  world.assign(boneCount, {});
  slotColors.assign(slotCount, Color::White());
  SetToRest();
}

void SkeletonPose::SetToRest() {
  if (!data_) return;
  for (size_t i = 0; i < bones.size(); ++i) bones[i] = data_->bones[i].rest;
  for (Color& c : slotColors) c = Color::White();
}

void SkeletonPose::ComputeWorld(const BoneMatrix& parent) {
  if (!data_) return;
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneLocal& l = bones[i];
    BoneMatrix local = BoneMatrix::FromParts(l.x, l.y, l.rotation, l.scaleX, l.scaleY);
    int p = data_->bones[i].parent;
    // Parents must have smaller indices than their children: bone 2 with parent 1 reads the matrix
    // computed one step earlier.
    world[i] = (p < 0 ? parent : world[size_t(p)]) * local;
  }
}

}  // namespace rc
