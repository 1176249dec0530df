#pragma once
// Turns a DrawList into anti-aliased triangles in window pixels: every shape gets a one-pixel
// alpha ramp around its edge, thick lines get round caps and joins, and text, icons and clip
// changes pass through as operations for the backend. Plain C++, no SDL: tests run it headless.
//
// Keeps its scratch buffers between calls, so a steady frame allocates nothing once the batch
// has grown to the frame's size.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PolygonTriangulator.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/ViewTransform.h"

namespace rc {

class Tessellator {
 public:
  struct Settings {
    /// Width of the alpha ramp across each edge, in pixels; 0 draws hard edges.
    float fringe = 1.f;
    /// Largest gap allowed between a true circle and its polygon, in pixels.
    float maxCircleError = 0.3f;
    /// Pre-drawn discs: with one, caps, dots, circles, rounded boxes and soft shadows become a
    /// few textured quads (uv into it) instead of fans of triangles. Not owned; may be null.
    const ShapeAtlas* atlas = nullptr;
  };

  Tessellator() = default;
  explicit Tessellator(Settings s) : settings_(s) {}

  /// Appends `list`, mapped to pixels by `view`, to `out` (which is not cleared). When
  /// `viewport` is given (pixels), shapes wholly outside it are skipped. Clips pushed by the list
  /// are all popped at its end, so one list never clips the next; stray pops are ignored. Both
  /// are counted in out.unbalancedClips.
  void Tessellate(const DrawList& list, const ViewTransform& view, RenderBatch& out, const Rect* viewport = nullptr);

  /// Segments of a full circle of `radiusPx` so its polygon stays within `maxError` pixels.
  static int CircleSegments(float radiusPx, float maxError);
  const Settings& settings() const { return settings_; }

 private:
  // Colour over a vertical range: solid when top == bottom (the usual case).
  struct Paint {
    Color top, bottom;
    float y0 = 0.f, y1 = 1.f;
    float alpha = 1.f;  // extra factor (thin strokes fade instead of shrinking below a pixel)
  };
  // How a polyline turns at one of its points.
  struct Join {
    enum Kind { None, Straight, Back, Round } kind = None;
    float inner = 0.f;     // the side inside the turn: +1 left, -1 right
    bool mitred = false;   // the inner edges meet at a crossing point (see miter)
    Vector2 miter{};       // from the point to that crossing, per pixel of offset
  };
  struct Rim {
    float offset;  // pixels along the outward normal
    float alpha;   // 0..1 times the paint's alpha
  };

  void DrawShape(const DrawList& list, const DrawCommand& cmd, const ViewTransform& view);
  bool Visible(const DrawList& list, const DrawCommand& cmd, const ViewTransform& view, const Rect& cull) const;
  void FillPath(std::span<const Vector2> pts, bool convex, const Paint& paint);
  void Stroke(std::span<const Vector2> pts, bool closed, float width, Color color);
  void StrokeBand(std::span<const Vector2> pts, float width, Color color);
  void FillCircle(Vector2 c, float r, const Paint& paint);
  void Shadow(Rect r, float radius, float blur, Color color);
  int Rims(std::span<const Vector2> pts, std::span<const Vector2> normals, std::span<const Rim> rims,
           const Paint& paint);
  void Arc(Vector2 c, Vector2 u0, float sweep, float core, float outer, const Paint& paint,
           const Vector2* innerCorner = nullptr);
  void Segment(Vector2 a, Vector2 b, float core, float outer, const Paint& paint, const Join& ja, const Join& jb);

  void CopyDeduped(std::span<const Vector2> in, bool closed);
  void MiterNormals();
  void RoundRectPath(Rect r, float radius);
  void CirclePath(Vector2 c, float r);
  // The shape atlas's quads; each returns false when the atlas cannot draw the shape, and the
  // caller falls back to plain triangles.
  bool AtlasDisc(Vector2 c, float r, const Paint& paint);
  bool AtlasCap(Vector2 end, Vector2 outward, float r, const Paint& paint);
  bool AtlasLine(Vector2 a, Vector2 b, float r, const Paint& paint);
  bool AtlasRoundRect(Rect r, float radius, const Paint& paint);
  bool AtlasShadow(Rect r, float radius, float blur, const Paint& paint);
  void NineSlice(Rect inner, float reach, const ShapeAtlas::Disc& disc, const Paint& paint);

  int Vertex(Vector2 p, const Paint& paint, float alpha) { return Vertex(p, paint, alpha, whiteUv_); }
  int Vertex(Vector2 p, const Paint& paint, float alpha, Vector2 uv);
  // The backend refuses a whole draw over one uv outside 0..1, so texels are held inside.
  int TexVertex(Vector2 p, const Paint& paint, Vector2 texel) {
    Vector2 uv = atlas_->ToUv(texel);
    return Vertex(p, paint, 1.f, {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)});
  }
  void Tri(int a, int b, int c);
  void Quad(int a, int b, int c, int d) { Tri(a, b, c); Tri(a, c, d); }
  void FlushTriangles();
  RenderOp& PushOp(RenderOpKind kind);

  Settings settings_{};
  RenderBatch* out_ = nullptr;
  size_t runStart_ = 0;        // first index of the triangles not yet covered by an operation
  size_t runVertexStart_ = 0;  // and the first vertex made since
  const ShapeAtlas* atlas_ = nullptr;
  Vector2 whiteUv_{};
  std::vector<Vector2> path_, normals_, transformed_, shape_;
  std::vector<int> triangles_;
  std::vector<Join> joins_;
  std::vector<Rect> clips_;
  PolygonTriangulator triangulator_;
};

}  // namespace rc
