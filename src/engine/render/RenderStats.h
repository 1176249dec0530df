#pragma once
// Figures of the last rendered frame, for benchmarks, tests and the frame-time report.
#include <cstddef>

namespace rc {

struct RenderStats {
  size_t drawables = 0;       ///< world drawables drawn
  size_t triangles = 0;       ///< untextured triangles, world and interface
  size_t vertices = 0;
  size_t geometryCalls = 0;   ///< batched triangle submissions
  size_t textDraws = 0, iconDraws = 0;
  size_t texturesCreated = 0; ///< text and icon textures made this frame (0 in a steady frame)
  size_t cachedTextures = 0;  ///< text and icon textures held by the caches
  double workMs = 0.0;        ///< collecting, tessellating and submitting
  double presentMs = 0.0;     ///< waiting in present and for the frame's turn
};

}  // namespace rc
