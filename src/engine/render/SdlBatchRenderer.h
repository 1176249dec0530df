#pragma once
// Draws a tessellated frame with an SDL_Renderer: runs of triangles through SDL_RenderGeometry,
// text and icons through their caches, clip changes as clip rects. Text and icons wait and go
// out together whenever nothing drawn after them overlaps them, so a panel-and-label interface
// takes a couple of draws instead of one per label: the picture is the same, and a software
// rasterizer pays dearly for every switch between triangles and textures.
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SdlIconCache.h"
#include "engine/render/SdlSprite.h"
#include "engine/render/SdlTextCache.h"

namespace rc {

class SdlBatchRenderer {
 public:
  /// Everything passed must outlive this object.
  SdlBatchRenderer(SDL_Renderer* renderer, SdlTextCache& text, SdlIconCache& icons)
      : renderer_(renderer), text_(text), icons_(icons) {}

  /// The shape atlas texture the batch's uv refer to; nullptr for plain-colour triangles.
  void SetAtlas(SDL_Texture* atlas) { atlas_ = atlas; }
  /// Draws `batch` and adds its figures to `stats`. Leaves clipping off.
  void Submit(const RenderBatch& batch, RenderStats& stats);

 private:
  void AddTriangles(const RenderBatch& batch, const RenderOp& op);
  void FlushTriangles(const RenderBatch& batch, RenderStats& stats);
  void FlushSprites();
  bool OverlapsWaitingSprites(const Rect& r) const;

  SDL_Renderer* renderer_;
  SdlTextCache& text_;
  SdlIconCache& icons_;
  SDL_Texture* atlas_ = nullptr;
  // Triangles gathered into one call: indices counted from groupFirstVertex_.
  std::vector<int> indices_;
  uint32_t groupFirstVertex_ = 0, groupEndVertex_ = 0;
  bool groupTextured_ = false;
  std::vector<SdlSprite> waiting_;
  SDL_FRect waitingBounds_{};
};

}  // namespace rc
