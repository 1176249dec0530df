#include "engine/app/Platform.h"

namespace rc {
// Replaced by the SDL backend in src/engine/render once it lands.
std::unique_ptr<Platform> CreateSdlPlatform() { return nullptr; }
}  // namespace rc
