#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace rc {

namespace {
constexpr float kTwoPi = 2.f * mathf::Pi;

uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }  // d turned a quarter counter-clockwise
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Rotate(Vector2 u, float c, float s) { return {u.x * c - u.y * s, u.x * s + u.y * c}; }
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
bool Overlaps(Rect a, Rect b) { return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h; }
Rect Inflate(Rect r, float d) { return {r.x - d, r.y - d, r.w + 2.f * d, r.h + 2.f * d}; }
}  // namespace

int Tessellator::CircleSegments(float radiusPx, float maxError) {
  constexpr int kMin = 8, kMax = 512;
  if (!(radiusPx > 0.f)) return kMin;
  maxError = std::max(maxError, 0.01f);
  if (radiusPx <= maxError) return kMin;
  // Each segment's chord may sag at most maxError below the arc: r (1 - cos(step / 2)) = e.
  float step = 2.f * std::acos(1.f - maxError / radiusPx);
  if (!(step > kTwoPi / float(kMax))) return kMax;  // huge radii: the most we ever use
  return std::clamp(int(std::ceil(kTwoPi / step)), kMin, kMax);
}

// ---- operations ---------------------------------------------------------------------------

void Tessellator::FlushTriangles() {
  auto& idx = out_->indices;
  if (idx.size() > runStart_) {
    auto& ops = out_->ops;
    RenderOp* op = nullptr;
    if (!ops.empty() && ops.back().kind == RenderOpKind::Triangles &&
        ops.back().firstIndex + ops.back().indexCount == runStart_ &&
        ops.back().firstVertex + ops.back().vertexCount == runVertexStart_ &&
        ops.back().textured == (atlas_ != nullptr)) {
      op = &ops.back();  // carries straight on from the last run: one call draws both
    } else {
      op = &PushOp(RenderOpKind::Triangles);
      op->firstIndex = uint32_t(runStart_);
      op->firstVertex = uint32_t(runVertexStart_);
      op->textured = atlas_ != nullptr;
    }
    // Indices were written against the whole buffer; the backend sees only the run's vertices.
    const int base = int(op->firstVertex);
    for (size_t i = runStart_; i < idx.size(); ++i) idx[i] -= base;
    const bool extending = op->indexCount > 0;
    op->indexCount = uint32_t(idx.size() - op->firstIndex);
    op->vertexCount = uint32_t(out_->vertices.size() - op->firstVertex);
    // Where the run may paint, so the backend can tell what it overlaps.
    float x0 = extending ? op->rect.x : INFINITY, y0 = extending ? op->rect.y : INFINITY;
    float x1 = extending ? op->rect.x + op->rect.w : -INFINITY, y1 = extending ? op->rect.y + op->rect.h : -INFINITY;
    for (size_t v = runVertexStart_; v < out_->vertices.size(); ++v) {
      Vector2 p = out_->vertices[v].position;
      x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    op->rect = {x0, y0, x1 - x0, y1 - y0};
  }
  runStart_ = idx.size();
  runVertexStart_ = out_->vertices.size();
}

RenderOp& Tessellator::PushOp(RenderOpKind kind) {
  out_->ops.push_back({});
  out_->ops.back().kind = kind;
  return out_->ops.back();
}

void Tessellator::Tessellate(const DrawList& list, const ViewTransform& view, RenderBatch& out, const Rect* viewport) {
  out_ = &out;
  runStart_ = out.indices.size();
  runVertexStart_ = out.vertices.size();
  atlas_ = settings_.atlas;
  whiteUv_ = atlas_ ? atlas_->ToUv(atlas_->whiteTexel()) : Vector2{};
  clips_.clear();
  const float s = view.LengthScale();
  for (const DrawCommand& cmd : list.commands()) {
    switch (cmd.kind) {
      case DrawKind::Text: {
        auto pts = list.PointsOf(cmd);
        if (pts.empty() || !(cmd.size * s >= 1.f)) break;
        FlushTriangles();
        RenderOp& op = PushOp(RenderOpKind::Text);
        Vector2 at = view.Apply(pts[0]);
        op.rect = {at.x, at.y, 0.f, cmd.size * s};
        op.outline = cmd.outline * s;
        op.align = cmd.align;
        op.face = cmd.face;
        op.color = cmd.color;
        op.color2 = cmd.color2;
        op.text = list.TextOf(cmd);
        break;
      }
      case DrawKind::Icon: {
        Rect r = view.ApplyRect(cmd.rect);
        if (r.w < 1.f || r.h < 1.f || cmd.textLength == 0) break;
        FlushTriangles();
        RenderOp& op = PushOp(RenderOpKind::Icon);
        op.rect = r;
        op.color = cmd.color;
        op.text = list.TextOf(cmd);
        break;
      }
      case DrawKind::PushClip: {
        Rect r = view.ApplyRect(cmd.rect);
        if (!clips_.empty()) r = Intersect(r, clips_.back());
        clips_.push_back(r);
        FlushTriangles();
        RenderOp& op = PushOp(RenderOpKind::Clip);
        op.clipOn = true;
        op.rect = r;
        break;
      }
      case DrawKind::PopClip: {
        if (clips_.empty()) {
          ++out.unbalancedClips;  // a stray pop must not undo a clip of whoever drew before
          break;
        }
        clips_.pop_back();
        FlushTriangles();
        RenderOp& op = PushOp(RenderOpKind::Clip);
        op.clipOn = !clips_.empty();
        if (op.clipOn) op.rect = clips_.back();
        break;
      }
      default: {
        // A broken number (NaN, infinity) loses its shape rather than spreading through the frame.
        if (!std::isfinite(cmd.width) || !std::isfinite(cmd.radius) || !std::isfinite(cmd.rect.x) ||
            !std::isfinite(cmd.rect.y) || !std::isfinite(cmd.rect.w) || !std::isfinite(cmd.rect.h))
          break;
        if (viewport || !clips_.empty()) {
          Rect cull = viewport ? *viewport : clips_.back();
          if (viewport && !clips_.empty()) cull = Intersect(cull, clips_.back());
          if (!Visible(list, cmd, view, cull)) break;
        }
        DrawShape(list, cmd, view);
        break;
      }
    }
  }
  if (!clips_.empty()) {
    out.unbalancedClips += int(clips_.size());
    clips_.clear();
    FlushTriangles();
    PushOp(RenderOpKind::Clip).clipOn = false;
  }
  FlushTriangles();
  out_ = nullptr;
}

bool Tessellator::Visible(const DrawList& list, const DrawCommand& cmd, const ViewTransform& view,
                          const Rect& cull) const {
  Rect bounds;
  float pad = 0.f;  // in list units
  switch (cmd.kind) {
    case DrawKind::Line:
    case DrawKind::Polyline:
    case DrawKind::Polygon:
    case DrawKind::Circle:
    case DrawKind::Ring: {
      auto pts = list.PointsOf(cmd);
      if (pts.empty()) return false;
      float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
      for (Vector2 p : pts) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
      }
      bounds = {x0, y0, x1 - x0, y1 - y0};
      pad = cmd.width * 0.5f;
      if (cmd.kind == DrawKind::Circle || cmd.kind == DrawKind::Ring) pad += cmd.radius;
      break;
    }
    case DrawKind::Shadow:
      bounds = cmd.rect;
      pad = cmd.width;
      break;
    default:
      bounds = cmd.rect;
      break;
  }
  Rect px = Inflate(view.ApplyRect(bounds), std::fabs(pad) * view.LengthScale() + settings_.fringe + 1.f);
  return Overlaps(px, cull);
}

// ---- shapes -------------------------------------------------------------------------------

void Tessellator::DrawShape(const DrawList& list, const DrawCommand& cmd, const ViewTransform& view) {
  const float s = view.LengthScale();
  const Paint solid{cmd.color, cmd.color};
  auto transformed = [&]() -> std::span<const Vector2> {
    transformed_.clear();
    for (Vector2 p : list.PointsOf(cmd)) transformed_.push_back(view.Apply(p));
    return transformed_;
  };
  switch (cmd.kind) {
    case DrawKind::Line:
    case DrawKind::Polyline:
      Stroke(transformed(), cmd.kind == DrawKind::Polyline && cmd.closed, cmd.width * s, cmd.color);
      break;
    case DrawKind::Circle: {
      auto pts = transformed();
      if (!pts.empty()) FillCircle(pts[0], cmd.radius * s, solid);
      break;
    }
    case DrawKind::Ring: {
      auto pts = transformed();
      if (pts.empty()) break;
      float r = cmd.radius * s, w = cmd.width * s;
      if (!(r > 0.f) || !(w > 0.f)) break;
      if (w * 0.5f >= r) {
        FillCircle(pts[0], r + w * 0.5f, solid);  // so thick it has no hole left
        break;
      }
      CirclePath(pts[0], r);
      StrokeBand(shape_, w, cmd.color);
      break;
    }
    case DrawKind::Polygon:
      FillPath(transformed(), false, solid);
      break;
    case DrawKind::RoundRect: {
      Rect r = view.ApplyRect(cmd.rect);
      if (AtlasRoundRect(r, cmd.radius * s, solid)) break;
      RoundRectPath(r, cmd.radius * s);
      FillPath(shape_, true, solid);
      break;
    }
    case DrawKind::RoundRectLine: {
      Rect r = view.ApplyRect(cmd.rect);
      float w = cmd.width * s;
      if (!(w > 0.f)) break;
      if (w >= std::min(r.w, r.h) * 0.5f) {  // the outline fills the whole box
        RoundRectPath(r, cmd.radius * s);
        FillPath(shape_, true, solid);
        break;
      }
      // The stroke lies inside the box, so an outlined panel keeps the size it was given.
      float hw = w * 0.5f;
      RoundRectPath(Inflate(r, -hw), std::max(cmd.radius * s - hw, 0.f));
      StrokeBand(shape_, w, cmd.color);
      break;
    }
    case DrawKind::Gradient: {
      Rect r = view.ApplyRect(cmd.rect);
      const Paint paint{cmd.color, cmd.color2, r.y, r.y + r.h};
      if (AtlasRoundRect(r, cmd.radius * s, paint)) break;
      RoundRectPath(r, cmd.radius * s);
      FillPath(shape_, true, paint);
      break;
    }
    case DrawKind::Shadow:
      Shadow(view.ApplyRect(cmd.rect), cmd.radius * s, cmd.width * s, cmd.color);
      break;
    default:
      break;
  }
}

void Tessellator::FillPath(std::span<const Vector2> pts, bool convex, const Paint& paint) {
  CopyDeduped(pts, true);
  const int n = int(path_.size());
  if (n < 3) return;
  const float f = settings_.fringe;
  int base;
  if (f <= 0.f) {
    base = int(out_->vertices.size());
    for (Vector2 p : path_) Vertex(p, paint, 1.f);
  } else {
    MiterNormals();
    // Full colour half a pixel inside the edge, nothing half a pixel outside: the ramp between
    // them is what a pixel straddling the edge would cover.
    const Rim rims[] = {{-0.5f * f, 1.f}, {0.5f * f, 0.f}};
    base = Rims(path_, normals_, rims, paint);
  }
  if (convex) {
    for (int i = 1; i + 1 < n; ++i) Tri(base, base + i, base + i + 1);
  } else {
    triangles_.clear();
    triangulator_.Triangulate(path_, triangles_, base);
    out_->indices.insert(out_->indices.end(), triangles_.begin(), triangles_.end());
  }
}

void Tessellator::FillCircle(Vector2 c, float r, const Paint& paint) {
  if (!(r > 0.f) || !Finite(c)) return;
  Paint p = paint;
  const float f = settings_.fringe;
  if (r * 2.f < f) {  // smaller than a pixel: keep its coverage, not its size
    p.alpha *= (2.f * r / f) * (2.f * r / f);
    r = 0.5f * f;
  }
  if (p.top == p.bottom && AtlasDisc(c, r, p)) return;
  CirclePath(c, r);
  FillPath(shape_, true, p);
}

void Tessellator::StrokeBand(std::span<const Vector2> pts, float width, Color color) {
  CopyDeduped(pts, true);
  if (path_.size() < 3 || !(width > 0.f)) return;
  MiterNormals();
  const Paint paint{color, color};
  const float f = settings_.fringe, hw = width * 0.5f;
  if (f <= 0.f) {
    const Rim rims[] = {{-hw, 1.f}, {hw, 1.f}};
    Rims(path_, normals_, rims, paint);
  } else if (width < f) {
    const Rim rims[] = {{-f, 0.f}, {0.f, width / f}, {f, 0.f}};
    Rims(path_, normals_, rims, paint);
  } else {
    const Rim rims[] = {{-hw - 0.5f * f, 0.f}, {-hw + 0.5f * f, 1.f}, {hw - 0.5f * f, 1.f}, {hw + 0.5f * f, 0.f}};
    Rims(path_, normals_, rims, paint);
  }
}

void Tessellator::Stroke(std::span<const Vector2> pts, bool closed, float width, Color color) {
  if (!(width > 0.f)) return;
  CopyDeduped(pts, closed);
  const int n = int(path_.size());
  if (n == 0) return;
  if (closed && n < 3) closed = false;
  const float f = settings_.fringe;
  Paint paint{color, color};
  if (f > 0.f && width < f) {  // thinner than a pixel: a pixel-wide ramp, fainter
    paint.alpha = width / f;
    width = f;
  }
  const float hw = width * 0.5f;
  const float core = f > 0.f ? hw - 0.5f * f : hw;
  const float outer = f > 0.f ? hw + 0.5f * f : hw;
  if (n == 1) {  // a line of no length is a dot, as its round caps meet
    if (!AtlasDisc(path_[0], hw, paint)) Arc(path_[0], {1.f, 0.f}, kTwoPi, core, outer, paint);
    return;
  }
  if (n == 2 && !closed && AtlasLine(path_[0], path_[1], hw, paint)) return;
  // Each turn: the inner side meets at the point where both edges cross (so a see-through
  // stroke is not painted twice there), the outer side is rounded off.
  joins_.assign(size_t(n), Join{});
  const int first = closed ? 0 : 1, last = closed ? n - 1 : n - 2;
  for (int i = first; i <= last; ++i) {
    Vector2 prev = path_[size_t((i + n - 1) % n)], cur = path_[size_t(i)], next = path_[size_t((i + 1) % n)];
    Vector2 d0 = (cur - prev).Normalized(), d1 = (next - cur).Normalized();
    float cr = Cross(d0, d1), dot = Vector2::Dot(d0, d1);
    Join& j = joins_[size_t(i)];
    if (std::fabs(cr) < 1e-4f) {
      j.kind = dot > 0.f ? Join::Straight : Join::Back;
      continue;
    }
    j.kind = Join::Round;
    j.inner = cr > 0.f ? 1.f : -1.f;
    Vector2 n0 = Perp(d0), n1 = Perp(d1);
    float denom = 1.f + Vector2::Dot(n0, n1);
    if (denom < 1e-3f) continue;
    Vector2 m = (n0 + n1) / denom * j.inner;
    // The crossing must lie within the first half of both edges, or the pieces would fold over;
    // short edges and hairpins keep overlapping pieces instead.
    Vector2 v = m * outer;
    if (std::fabs(Vector2::Dot(v, d0)) <= 0.5f * Vector2::Distance(prev, cur) &&
        std::fabs(Vector2::Dot(v, d1)) <= 0.5f * Vector2::Distance(cur, next)) {
      j.mitred = true;
      j.miter = m;
    }
  }
  const int segments = closed ? n : n - 1;
  for (int k = 0; k < segments; ++k) {
    int a = k, b = (k + 1) % n;
    Segment(path_[size_t(a)], path_[size_t(b)], core, outer, paint, joins_[size_t(a)], joins_[size_t(b)]);
  }
  for (int i = first; i <= last; ++i) {
    const Join& j = joins_[size_t(i)];
    Vector2 prev = path_[size_t((i + n - 1) % n)], cur = path_[size_t(i)], next = path_[size_t((i + 1) % n)];
    Vector2 d0 = (cur - prev).Normalized(), d1 = (next - cur).Normalized();
    if (j.kind == Join::Straight) continue;
    if (j.kind == Join::Back) {  // doubling straight back: a half-round tip
      Arc(cur, -Perp(d0), mathf::Pi, core, outer, paint);
      continue;
    }
    Vector2 u0 = Perp(d0) * -j.inner, u1 = Perp(d1) * -j.inner;
    Vector2 corner = cur + j.miter * core;
    Arc(cur, u0, std::atan2(Cross(u0, u1), Vector2::Dot(u0, u1)), core, outer, paint, j.mitred ? &corner : nullptr);
  }
  if (!closed) {
    Vector2 d0 = (path_[1] - path_[0]).Normalized();
    Vector2 d1 = (path_[size_t(n - 1)] - path_[size_t(n - 2)]).Normalized();
    // Round caps behind the start and beyond the end.
    if (!AtlasCap(path_[0], -d0, hw, paint)) Arc(path_[0], Perp(d0), mathf::Pi, core, outer, paint);
    if (!AtlasCap(path_[size_t(n - 1)], d1, hw, paint)) Arc(path_[size_t(n - 1)], -Perp(d1), mathf::Pi, core, outer, paint);
  }
}

void Tessellator::Segment(Vector2 a, Vector2 b, float core, float outer, const Paint& paint, const Join& ja,
                          const Join& jb) {
  const Vector2 n = Perp((b - a).Normalized());
  const bool fringe = outer > core;
  // Where an edge (side +1 left, -1 right) at distance t ends at a joint: the crossing point on
  // the inside of a mitred turn, else straight out from the joint.
  auto at = [&](Vector2 p, const Join& j, float side, float t) {
    return j.mitred && j.inner == side ? p + j.miter * t : p + n * (side * t);
  };
  int aL, aR, bL, bR;
  if (core > 0.f) {
    aL = Vertex(at(a, ja, 1.f, core), paint, 1.f);
    bL = Vertex(at(b, jb, 1.f, core), paint, 1.f);
    bR = Vertex(at(b, jb, -1.f, core), paint, 1.f);
    aR = Vertex(at(a, ja, -1.f, core), paint, 1.f);
    Quad(aL, bL, bR, aR);
  } else {
    aL = aR = Vertex(a, paint, 1.f);
    bL = bR = Vertex(b, paint, 1.f);
  }
  if (fringe) {
    int aLo = Vertex(at(a, ja, 1.f, outer), paint, 0.f), bLo = Vertex(at(b, jb, 1.f, outer), paint, 0.f);
    int aRo = Vertex(at(a, ja, -1.f, outer), paint, 0.f), bRo = Vertex(at(b, jb, -1.f, outer), paint, 0.f);
    Quad(aL, bL, bLo, aLo);
    Quad(aR, bR, bRo, aRo);
  }
}

void Tessellator::Arc(Vector2 c, Vector2 u0, float sweep, float core, float outer, const Paint& paint,
                      const Vector2* innerCorner) {
  const bool fringe = outer > core;
  const float edge = fringe ? 0.5f * (core + outer) : outer;
  const int full = CircleSegments(edge, settings_.maxCircleError);
  const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / kTwoPi * float(full))));
  const float step = sweep / float(steps);
  const float cs = std::cos(step), sn = std::sin(step);
  const int centre = Vertex(c, paint, 1.f);
  Vector2 u = u0;
  int prevCore = -1, prevOuter = -1, firstCore = -1;
  for (int k = 0; k <= steps; ++k) {
    int ci = core > 0.f ? Vertex(c + u * core, paint, 1.f) : centre;
    int oi = fringe ? Vertex(c + u * outer, paint, 0.f) : -1;
    if (k == 0) firstCore = ci;
    if (k > 0) {
      if (core > 0.f) Tri(centre, prevCore, ci);
      if (fringe) Quad(prevCore, ci, oi, prevOuter);
    }
    prevCore = ci;
    prevOuter = oi;
    u = Rotate(u, cs, sn);
  }
  if (innerCorner && core > 0.f) {
    // Close the joint between the two pieces, which end at the inner crossing point.
    int hub = Vertex(*innerCorner, paint, 1.f);
    Tri(centre, hub, firstCore);
    Tri(centre, prevCore, hub);
  }
}

void Tessellator::Shadow(Rect r, float radius, float blur, Color color) {
  if (r.w <= 0.f || r.h <= 0.f) return;
  const Paint paint{color, color};
  if (AtlasShadow(r, radius, blur, paint)) return;
  if (blur < 1.f) {
    RoundRectPath(r, radius);
    FillPath(shape_, true, paint);
    return;
  }
  // The halo is centred on the box's edge and fades with a smooth step over `blur`; its
  // corners round off at least as much as the blur, as a real blur would.
  RoundRectPath(r, std::max(radius, blur * 0.5f));
  CopyDeduped(shape_, true);
  const int n = int(path_.size());
  if (n < 3) return;
  MiterNormals();
  const float in = std::min(blur * 0.5f, std::min(r.w, r.h) * 0.5f * 0.98f), out = blur * 0.5f;
  const Rim rims[] = {{-in, 1.f}, {-in + (in + out) / 3.f, 0.74f}, {-in + 2.f * (in + out) / 3.f, 0.26f}, {out, 0.f}};
  int base = Rims(path_, normals_, rims, paint);
  for (int i = 1; i + 1 < n; ++i) Tri(base, base + i, base + i + 1);
}

int Tessellator::Rims(std::span<const Vector2> pts, std::span<const Vector2> normals, std::span<const Rim> rims,
                      const Paint& paint) {
  const int n = int(pts.size());
  const int base = int(out_->vertices.size());
  for (const Rim& rim : rims)
    for (int i = 0; i < n; ++i) Vertex(pts[size_t(i)] + normals[size_t(i)] * rim.offset, paint, rim.alpha);
  for (int k = 0; k + 1 < int(rims.size()); ++k) {
    const int a = base + k * n, b = a + n;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      Quad(a + i, a + j, b + j, b + i);
    }
  }
  return base;
}

// ---- shapes from the atlas ----------------------------------------------------------------
// A disc baked at radius R drawn at r pixels maps screen offsets to texel offsets by R / r;
// its quad reaches `extent` texels out, where the texture is already clear.

bool Tessellator::AtlasDisc(Vector2 c, float r, const Paint& paint) {
  const ShapeAtlas::Disc* d = atlas_ && settings_.fringe > 0.f ? atlas_->DiscFor(r) : nullptr;
  if (!d || !Finite(c)) return false;
  const float reach = d->extent * r / d->radius;
  const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  int v[4];
  for (int i = 0; i < 4; ++i) v[i] = TexVertex(c + corners[i] * reach, paint, d->centre + corners[i] * d->extent);
  Quad(v[0], v[1], v[2], v[3]);
  return true;
}

bool Tessellator::AtlasCap(Vector2 end, Vector2 outward, float r, const Paint& paint) {
  const ShapeAtlas::Disc* d = atlas_ && settings_.fringe > 0.f ? atlas_->DiscFor(r) : nullptr;
  if (!d) return false;
  const float reach = d->extent * r / d->radius;
  const Vector2 n = Perp(outward);
  // Only the half beyond the end: the stroke's body covers the rest, so nothing is painted twice.
  // The disc is round, so its texels are laid along the cap's own axes (across, outward): a
  // slanted cap then still samples only its own cell.
  const Vector2 local[4] = {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}};
  int v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = TexVertex(end + (n * local[i].x + outward * local[i].y) * reach, paint, d->centre + local[i] * d->extent);
  Quad(v[0], v[1], v[2], v[3]);
  return true;
}

bool Tessellator::AtlasLine(Vector2 a, Vector2 b, float r, const Paint& paint) {
  const ShapeAtlas::Disc* d = atlas_ && settings_.fringe > 0.f ? atlas_->DiscFor(r) : nullptr;
  if (!d) return false;
  const Vector2 dir = (b - a).Normalized(), n = Perp(dir);
  const float reach = d->extent * r / d->radius;
  // The body samples the disc along one diameter: the same edge ramp across its whole length.
  const Vector2 up = d->centre + Vector2{0.f, d->extent}, down = d->centre - Vector2{0.f, d->extent};
  int v0 = TexVertex(a + n * reach, paint, up), v1 = TexVertex(b + n * reach, paint, up);
  int v2 = TexVertex(b - n * reach, paint, down), v3 = TexVertex(a - n * reach, paint, down);
  Quad(v0, v1, v2, v3);
  AtlasCap(a, -dir, r, paint);
  AtlasCap(b, dir, r, paint);
  return true;
}

void Tessellator::NineSlice(Rect inner, float reach, const ShapeAtlas::Disc& disc, const Paint& paint) {
  // Corners are quarter discs, edges a radius of the disc stretched along them, the middle its
  // centre: sixteen vertices, nine quads.
  const float xs[4] = {inner.x - reach, inner.x, inner.x + inner.w, inner.x + inner.w + reach};
  const float ys[4] = {inner.y - reach, inner.y, inner.y + inner.h, inner.y + inner.h + reach};
  const float ts[4] = {-disc.extent, 0.f, 0.f, disc.extent};
  int v[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v[j][i] = TexVertex({xs[i], ys[j]}, paint, disc.centre + Vector2{ts[i], ts[j]});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) Quad(v[j][i], v[j][i + 1], v[j + 1][i + 1], v[j + 1][i]);
}

bool Tessellator::AtlasRoundRect(Rect r, float radius, const Paint& paint) {
  if (!(r.w > 0.f) || !(r.h > 0.f)) return false;
  const float rad = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  const ShapeAtlas::Disc* d = atlas_ && settings_.fringe > 0.f ? atlas_->DiscFor(rad) : nullptr;
  if (!d) return false;
  NineSlice(Inflate(r, -rad), d->extent * rad / d->radius, *d, paint);
  return true;
}

bool Tessellator::AtlasShadow(Rect r, float radius, float blur, const Paint& paint) {
  // The soft disc is the halo of a corner rounded by half the blur; boxes rounder than that, or
  // too small to hold the inner half of the blur, take the triangle path.
  if (!atlas_ || !(blur >= 1.f) || radius > blur * 0.5f + 1e-3f || std::min(r.w, r.h) < blur) return false;
  const ShapeAtlas::Disc& d = atlas_->softDisc();
  NineSlice(Inflate(r, -blur * 0.5f), d.extent * blur / d.radius, d, paint);
  return true;
}

// ---- paths --------------------------------------------------------------------------------

void Tessellator::CopyDeduped(std::span<const Vector2> in, bool closed) {
  path_.clear();
  for (Vector2 p : in) {
    if (!Finite(p)) continue;  // a broken coordinate loses its point, not the frame
    if (path_.empty() || (p - path_.back()).SqrMagnitude() > 1e-6f) path_.push_back(p);
  }
  if (closed && path_.size() > 1 && (path_.front() - path_.back()).SqrMagnitude() <= 1e-6f) path_.pop_back();
}

void Tessellator::MiterNormals() {
  const size_t n = path_.size();
  normals_.resize(n);
  const float sign = PolygonTriangulator::SignedArea(path_) >= 0.f ? 1.f : -1.f;
  // Outward normal of the edge leaving vertex i: with a positive shoelace area, that is the
  // edge direction turned a quarter clockwise.
  auto edgeNormal = [&](size_t i) {
    Vector2 d = (path_[(i + 1) % n] - path_[i]).Normalized();
    return Vector2{d.y, -d.x} * sign;
  };
  Vector2 prev = edgeNormal(n - 1);
  for (size_t i = 0; i < n; ++i) {
    Vector2 next = edgeNormal(i);
    Vector2 sum = prev + next;
    float denom = 1.f + Vector2::Dot(prev, next);
    // Offsetting along (n0 + n1) / (1 + n0.n1) keeps the offset edges parallel to the
    // originals; very sharp spikes are held to four times the offset.
    constexpr float kMinDenom = 2.f / 16.f;
    Vector2 m = denom > kMinDenom ? sum / denom : (sum.SqrMagnitude() > 1e-12f ? sum.Normalized() * 4.f : next);
    normals_[i] = m;
    prev = next;
  }
}

void Tessellator::RoundRectPath(Rect r, float radius) {
  shape_.clear();
  if (!(r.w > 0.f) || !(r.h > 0.f)) return;
  float rad = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  if (!(rad >= 0.5f)) {
    shape_.insert(shape_.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    return;
  }
  const int k = std::max(2, (CircleSegments(rad, settings_.maxCircleError) + 3) / 4);
  const Vector2 centres[4] = {{r.x + rad, r.y + rad}, {r.x + r.w - rad, r.y + rad},
                              {r.x + r.w - rad, r.y + r.h - rad}, {r.x + rad, r.y + r.h - rad}};
  const float step = mathf::Pi * 0.5f / float(k);
  const float cs = std::cos(step), sn = std::sin(step);
  Vector2 u{-1.f, 0.f};  // each corner starts where the previous one ended, a quarter turn on
  for (int c = 0; c < 4; ++c) {
    for (int j = 0; j <= k; ++j) {
      shape_.push_back(centres[c] + u * rad);
      if (j < k) u = Rotate(u, cs, sn);
    }
  }
}

void Tessellator::CirclePath(Vector2 c, float r) {
  shape_.clear();
  const int n = CircleSegments(r, settings_.maxCircleError);
  const float step = kTwoPi / float(n);
  const float cs = std::cos(step), sn = std::sin(step);
  // Corners a little outside the circle, so the polygon has the circle's area: a few-sided head
  // would otherwise look smaller than it is.
  r *= std::sqrt(step / sn);
  Vector2 u{1.f, 0.f};
  for (int i = 0; i < n; ++i) {
    shape_.push_back(c + u * r);
    u = Rotate(u, cs, sn);
  }
}

int Tessellator::Vertex(Vector2 p, const Paint& paint, float alpha, Vector2 uv) {
  Color c = paint.top;
  if (!(paint.top == paint.bottom)) {
    float span = paint.y1 - paint.y0;
    float t = span != 0.f ? std::clamp((p.y - paint.y0) / span, 0.f, 1.f) : 0.f;
    c = Color::Lerp(paint.top, paint.bottom, t);
  }
  out_->vertices.push_back({p, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * paint.alpha * alpha), uv});
  return int(out_->vertices.size() - 1);
}

void Tessellator::Tri(int a, int b, int c) { out_->indices.insert(out_->indices.end(), {a, b, c}); }

}  // namespace rc
