/*
 * Plays a batch's ops back to SDL while holding two kinds of pending work: triangle indices
 * gathered for one geometry call, and text and icon sprites waiting to be copied. Submit walks the
 * ops in order, adding to one or the other, and a clip change or the end of the batch sends both.
 * When both are sent, triangles go first, so a sprite may be overtaken by later triangles only
 * while none of them overlaps it. Waiting sprites hold bare texture pointers, which is why both
 * caches get BeginFrame before anything is placed.
 */
#include "engine/render/SdlBatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"

namespace rc {

// The vertex buffer goes to SDL as it is, so its layout must be SDL's.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Strict comparisons: areas that only share an edge, such as x 0..10 and x 10..20, do not overlap
// and need no flush.
bool Overlap(const SDL_FRect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void SdlBatchRenderer::AddTriangles(const RenderBatch& batch, const RenderOp& op) {
  // Runs come in vertex order, so a group is one span of the vertex buffer.
  if (indices_.empty()) {
    // The first run of a group fixes its base vertex and whether it uses the atlas; later runs
    // only extend it.
    groupFirstVertex_ = op.firstVertex;
    groupTextured_ = op.textured && atlas_;
  }
  // Rebases indices from the run's first vertex to the group's: with the group at vertex 100 and
  // this run at 140, index 2 becomes 42.
  const int shift = int(op.firstVertex - groupFirstVertex_);
  for (uint32_t i = op.firstIndex; i < op.firstIndex + op.indexCount; ++i) indices_.push_back(batch.indices[i] + shift);
  groupEndVertex_ = op.firstVertex + op.vertexCount;
}

void SdlBatchRenderer::FlushTriangles(const RenderBatch& batch, RenderStats& stats) {
  if (indices_.empty()) return;
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()) + groupFirstVertex_;
  if (SDL_RenderGeometry(renderer_, groupTextured_ ? atlas_ : nullptr, vertices, int(groupEndVertex_ - groupFirstVertex_), indices_.data(),
                         int(indices_.size())) != 0)
    Log::WarnOnce("geometry", std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
  ++stats.geometryCalls;
  indices_.clear();
}

void SdlBatchRenderer::FlushSprites() {
  for (const SdlSprite& s : waiting_) {
    // Tint and alpha are state of the texture, and one cached texture may wait several times in
    // different colours, so both are set before each copy.
    SDL_SetTextureColorMod(s.texture, s.tint.r, s.tint.g, s.tint.b);
    SDL_SetTextureAlphaMod(s.texture, s.tint.a);
    SDL_RenderCopyF(renderer_, s.texture, nullptr, &s.dst);
  }
  waiting_.clear();
}

bool SdlBatchRenderer::OverlapsWaitingSprites(const Rect& r) const {
  // The common bounds reject most cases cheaply, but they also cover gaps between sprites, so a
  // hit there is checked against each sprite.
  if (waiting_.empty() || !Overlap(waitingBounds_, r)) return false;
  for (const SdlSprite& s : waiting_)
    if (Overlap(s.dst, r)) return true;
  return false;
}

void SdlBatchRenderer::Submit(const RenderBatch& batch, RenderStats& stats) {
  text_.BeginFrame();
  icons_.BeginFrame();
  indices_.clear();
  waiting_.clear();
  bool clippedAway = false;  // an empty clip: nothing inside it shows
  auto wait = [&](const SdlSprite& s) {
    if (waiting_.empty()) {
      waitingBounds_ = s.dst;
    } else {
      float x0 = std::min(waitingBounds_.x, s.dst.x), y0 = std::min(waitingBounds_.y, s.dst.y);
      float x1 = std::max(waitingBounds_.x + waitingBounds_.w, s.dst.x + s.dst.w);
      float y1 = std::max(waitingBounds_.y + waitingBounds_.h, s.dst.y + s.dst.h);
      waitingBounds_ = {x0, y0, x1 - x0, y1 - y0};
    }
    waiting_.push_back(s);
  };
  for (const RenderOp& op : batch.ops) {
    switch (op.kind) {
      case RenderOpKind::Triangles:
        if (clippedAway || op.indexCount == 0) break;
        // Triangles that would cover a waiting label must come after it: send the label first.
        if (OverlapsWaitingSprites(op.rect)) {
          FlushTriangles(batch, stats);
          FlushSprites();
        }
        // One geometry call takes one texture, so a switch between atlas and plain triangles
        // closes the group. The waiting sprites can stay, since the check above found no overlap.
        if (!indices_.empty() && groupTextured_ != (op.textured && atlas_)) FlushTriangles(batch, stats);
        AddTriangles(batch, op);
        break;
      case RenderOpKind::Text: {
        SdlSprite s;
        if (!clippedAway && text_.Place(op.text, {op.rect.x, op.rect.y}, op.rect.h, op.color, op.align, op.face,
                                        op.outline, op.color2, s)) {
          wait(s);
          ++stats.textDraws;
        }
        break;
      }
      case RenderOpKind::Icon: {
        SdlSprite s;
        if (!clippedAway && icons_.Place(op.text, op.rect, op.color, s)) {
          wait(s);
          ++stats.iconDraws;
        }
        break;
      }
      case RenderOpKind::Clip: {
        // Everything so far belongs to the old clip.
        FlushTriangles(batch, stats);
        FlushSprites();
        if (!op.clipOn) {
          clippedAway = false;
          SDL_RenderSetClipRect(renderer_, nullptr);
          break;
        }
        // Whole pixels that contain the clip area.
        int x0 = int(std::floor(op.rect.x)), y0 = int(std::floor(op.rect.y));
        // Rounds outward: x 10.4 with width 5.2 ends at 15.6, so the clip runs from 10 to 16 and
        // partly covered pixels are kept.
        int x1 = int(std::ceil(op.rect.x + op.rect.w)), y1 = int(std::ceil(op.rect.y + op.rect.h));
        // An empty clip leaves SDL's clip rect as it was; the flag makes the ops skip themselves
        // until the next clip op.
        clippedAway = x1 <= x0 || y1 <= y0;
        if (!clippedAway) {
          SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
          SDL_RenderSetClipRect(renderer_, &r);
        }
        break;
      }
    }
  }
  FlushTriangles(batch, stats);
  FlushSprites();
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats.triangles += batch.TriangleCount();
  stats.vertices += batch.vertices.size();
}

}  // namespace rc
