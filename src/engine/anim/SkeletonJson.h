#pragma once
// Turns the JSON of a skeleton file into SkeletonData, checking every field: a problem throws
// AssetError naming the file and the field path ("animations.walk.bones.thighL.rotate[2].curve").
#include <memory>
#include <string>

#include "engine/assets/Assets.h"

namespace rc {

class SkeletonData;

class SkeletonJson {
 public:
  /// Builds the data; `file` is only used in messages. Throws AssetError.
  static std::shared_ptr<SkeletonData> Read(const Json& root, const std::string& file);
};

}  // namespace rc
