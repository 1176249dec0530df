#pragma once
// What the tessellator hands the backend for one frame: one vertex and index buffer for every
// shape's triangles, and a list of operations in draw order (runs of triangles, text, icons,
// clip changes). The backend draws each run of triangles with one geometry call. Triangles
// sample the shape atlas when the tessellator has one (uv), else they are plain colour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace rc {

/// Laid out like SDL_Vertex (position, RGBA bytes, texture coordinate), so the SDL backend
/// hands the buffer over without copying; the backend checks the layout at compile time.
struct RenderVertex {
  Vector2 position;  ///< window pixels
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Vector2 uv{};
};

enum class RenderOpKind : uint8_t { Triangles, Text, Icon, Clip };

struct RenderOp {
  RenderOpKind kind = RenderOpKind::Triangles;
  // Triangles: a range of RenderBatch::indices, which count from firstVertex, and the range of
  // RenderBatch::vertices they use (so the backend hands over only those).
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t firstVertex = 0, vertexCount = 0;
  bool textured = false;  ///< Triangles: their uv sample the shape atlas
  // Triangles: the pixels they may touch. Text: rect.x/rect.y is the anchor (see TextAlign) and
  // rect.h the font size, in pixels. Icon: the box in pixels. Clip: the clip rectangle in
  // pixels when clipOn.
  Rect rect{};
  bool clipOn = false;
  TextAlign align = TextAlign::Left;
  FontFace face = FontFace::Display;
  float outline = 0.f;  ///< text outline in pixels
  Color color{}, color2{};
  std::string_view text;  ///< text or icon name; points into the DrawList, valid until it is cleared
};

struct RenderBatch {
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  std::vector<RenderOp> ops;
  /// Clip commands that had no matching push, and pushes left open at the end of a list.
  int unbalancedClips = 0;

  /// Empties the batch, keeping its capacity.
  void Clear() { vertices.clear(); indices.clear(); ops.clear(); unbalancedClips = 0; }
  size_t TriangleCount() const { return indices.size() / 3; }
  /// Calls fn(a, b, c) for every triangle, in draw order (tests and tools).
  template <class Fn> void ForEachTriangle(Fn&& fn) const {
    for (const RenderOp& op : ops) {
      if (op.kind != RenderOpKind::Triangles) continue;
      const RenderVertex* v = vertices.data() + op.firstVertex;
      for (uint32_t i = op.firstIndex; i + 2 < op.firstIndex + op.indexCount; i += 3)
        fn(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
    }
  }
};

}  // namespace rc
