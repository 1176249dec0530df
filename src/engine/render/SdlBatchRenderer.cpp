#include "engine/render/SdlBatchRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"

namespace rc {

// The vertex buffer goes to SDL as it is, so its layout must be SDL's.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, uv) == offsetof(SDL_Vertex, tex_coord));

void SdlBatchRenderer::Submit(const RenderBatch& batch, RenderStats& stats) {
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(batch.vertices.data());
  const int vertexCount = int(batch.vertices.size());
  bool clippedAway = false;  // an empty clip: nothing inside it shows
  for (const RenderOp& op : batch.ops) {
    switch (op.kind) {
      case RenderOpKind::Triangles:
        if (clippedAway || op.indexCount == 0) break;
        if (SDL_RenderGeometry(renderer_, nullptr, vertices, vertexCount, batch.indices.data() + op.firstIndex,
                               int(op.indexCount)) != 0)
          Log::WarnOnce("geometry", std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        ++stats.geometryCalls;
        break;
      case RenderOpKind::Text:
        if (!clippedAway && text_.Draw(op.text, {op.rect.x, op.rect.y}, op.rect.h, op.color, op.align, op.face,
                                       op.outline, op.color2))
          ++stats.textDraws;
        break;
      case RenderOpKind::Icon:
        if (!clippedAway && icons_.Draw(op.text, op.rect, op.color)) ++stats.iconDraws;
        break;
      case RenderOpKind::Clip: {
        if (!op.clipOn) {
          clippedAway = false;
          SDL_RenderSetClipRect(renderer_, nullptr);
          break;
        }
        // Whole pixels that contain the clip area.
        int x0 = int(std::floor(op.rect.x)), y0 = int(std::floor(op.rect.y));
        int x1 = int(std::ceil(op.rect.x + op.rect.w)), y1 = int(std::ceil(op.rect.y + op.rect.h));
        clippedAway = x1 <= x0 || y1 <= y0;
        if (!clippedAway) {
          SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
          SDL_RenderSetClipRect(renderer_, &r);
        }
        break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats.triangles += batch.TriangleCount();
  stats.vertices += batch.vertices.size();
}

}  // namespace rc
