#pragma once
// The changing state of one skeleton instance: each bone's local transform after the animations
// were applied, each slot's animated colour, and the bones' world matrices. Sized once for its
// data (Reset); recomputing it afterwards allocates nothing.
#include <vector>

#include "engine/anim/BoneMatrix.h"
#include "engine/math/Color.h"

namespace rc {

class SkeletonData;

/// A bone's transform relative to its parent bone: position in the parent's units, rotation in
/// degrees counter-clockwise, scale along the bone's own axes.
struct BoneLocal {
  float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
};

class SkeletonPose {
 public:
  /// Sizes the pose for `data` (which must outlive it, or the next Reset) and sets the rest pose.
  void Reset(const SkeletonData* data);
  /// Puts every bone back to its rest transform and every slot colour to white.
  void SetToRest();
  /// World matrices of all bones, with `parent` as the placement of the root bones (the game
  /// object's position, rotation, scale and facing). Parents come before children in the data.
  void ComputeWorld(const BoneMatrix& parent);

  const SkeletonData* data() const { return data_; }
  std::vector<BoneLocal> bones;       ///< local transforms, by bone index
  std::vector<BoneMatrix> world;      ///< valid after ComputeWorld
  std::vector<Color> slotColors;      ///< animated colour multipliers, by slot index

 private:
  const SkeletonData* data_ = nullptr;
};

}  // namespace rc
