#pragma once
// Draws a tessellated frame with an SDL_Renderer: each run of untextured triangles in one
// SDL_RenderGeometry call, text and icons through their caches, clip changes as clip rects.
#include <SDL2/SDL_render.h>

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SdlIconCache.h"
#include "engine/render/SdlTextCache.h"

namespace rc {

class SdlBatchRenderer {
 public:
  /// Everything passed must outlive this object.
  SdlBatchRenderer(SDL_Renderer* renderer, SdlTextCache& text, SdlIconCache& icons)
      : renderer_(renderer), text_(text), icons_(icons) {}

  /// Draws `batch` in order and adds its figures to `stats`. Leaves clipping off.
  void Submit(const RenderBatch& batch, RenderStats& stats);

 private:
  SDL_Renderer* renderer_;
  SdlTextCache& text_;
  SdlIconCache& icons_;
};

}  // namespace rc
