#pragma once
// A named moment of an animation ("hit" at the strike) with its optional values. Owned by the
// skeleton data it was loaded with; callbacks receive it by reference for the call only.
#include <string>

namespace rc {

struct AnimationEvent {
  std::string name;
  float time = 0.f;         ///< seconds from the start of the animation
  int intValue = 0;         ///< "int" in the file, 0 when absent
  float floatValue = 0.f;   ///< "float" in the file, 0 when absent
  std::string stringValue;  ///< "string" in the file, empty when absent
};

}  // namespace rc
