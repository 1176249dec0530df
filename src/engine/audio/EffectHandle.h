#pragma once
// Names one started sound effect. It stays safe to use after the effect ends: a finished or
// replaced effect simply reads as finished, and stopping it does nothing.
#include <cstdint>

namespace rc {

struct EffectHandle {
  int channel = -1;         ///< the player it runs on; -1 = nothing was started
  uint32_t generation = 0;  ///< which use of that player
  constexpr bool operator==(const EffectHandle&) const = default;
};

}  // namespace rc
