#pragma once
// A frame's vector drawing, in the coordinates of whoever fills it (world units for the world
// list, canvas units for the interface). Commands keep the order they were added in; the
// backend tessellates them into anti-aliased triangles. Filling a list allocates nothing once
// its buffers have grown to the frame's size (Clear keeps capacity).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace rc {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  ///< x, y: the corner with the smallest coordinates
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class FontFace : uint8_t { Display, Body };

enum class DrawKind : uint8_t {
  Line,          // points[0..1], width; round caps
  Polyline,      // points[n], width; round joins and caps; `closed` flag
  Circle,        // center = points[0], radius
  Ring,          // center = points[0], radius, width
  Polygon,       // points[n], filled (simple polygon, any winding)
  RoundRect,     // rect, radius
  RoundRectLine, // rect, radius, width (outline, drawn inside the rect)
  Gradient,      // rect, color (top on screen) to color2 (bottom), radius
  Shadow,        // rect, radius, width = blur size; soft dark halo under a panel
  Text,          // text at points[0] (baseline-independent: the top-left, centre or right of the box), size
  Icon,          // icon name in text, rect, tint color
  PushClip,      // rect: later commands are clipped to it (interface scroll views)
  PopClip,
};

struct DrawCommand {
  DrawKind kind;
  bool closed = false;
  TextAlign align = TextAlign::Left;
  FontFace face = FontFace::Display;
  uint32_t firstPoint = 0, pointCount = 0;  // into DrawList::points()
  uint32_t textOffset = 0, textLength = 0;  // into DrawList::text()
  Rect rect{};
  float radius = 0.f, width = 0.f, size = 0.f;
  float outline = 0.f;  // text outline thickness (in the list's units)
  Color color{}, color2{};
};

class DrawList {
 public:
  void Clear() { commands_.clear(); points_.clear(); text_.clear(); }

  void Line(Vector2 a, Vector2 b, float width, Color c) {
    DrawCommand& d = Add(DrawKind::Line, c);
    d.width = width;
    PushPoints(d, {a, b});
  }
  void Polyline(std::span<const Vector2> pts, float width, Color c, bool closed = false) {
    DrawCommand& d = Add(DrawKind::Polyline, c);
    d.width = width;
    d.closed = closed;
    PushPoints(d, pts);
  }
  void Circle(Vector2 center, float radius, Color c) {
    DrawCommand& d = Add(DrawKind::Circle, c);
    d.radius = radius;
    PushPoints(d, {center});
  }
  void Ring(Vector2 center, float radius, float width, Color c) {
    DrawCommand& d = Add(DrawKind::Ring, c);
    d.radius = radius;
    d.width = width;
    PushPoints(d, {center});
  }
  void Polygon(std::span<const Vector2> pts, Color c) {
    DrawCommand& d = Add(DrawKind::Polygon, c);
    PushPoints(d, pts);
  }
  void RoundRect(Rect r, float radius, Color c) {
    DrawCommand& d = Add(DrawKind::RoundRect, c);
    d.rect = r;
    d.radius = radius;
  }
  void RoundRectLine(Rect r, float radius, float width, Color c) {
    DrawCommand& d = Add(DrawKind::RoundRectLine, c);
    d.rect = r;
    d.radius = radius;
    d.width = width;
  }
  /// `top` at the rect's top on screen, `bottom` at its bottom; `radius` rounds the corners.
  void Gradient(Rect r, Color top, Color bottom, float radius = 0.f) {
    DrawCommand& d = Add(DrawKind::Gradient, top);
    d.rect = r;
    d.color2 = bottom;
    d.radius = radius;
  }
  void Shadow(Rect r, float radius, float blur, Color c) {
    DrawCommand& d = Add(DrawKind::Shadow, c);
    d.rect = r;
    d.radius = radius;
    d.width = blur;
  }
  /// `at` is the top-left (Left), top-centre (Center) or top-right (Right) of the text box.
  /// The text may hold <color=#RRGGBB>...</color> mark-up.
  void Text(Vector2 at, std::string_view text, float size, Color c, TextAlign align = TextAlign::Left,
            FontFace face = FontFace::Display, float outline = 0.f, Color outlineColor = Color::Black()) {
    DrawCommand& d = Add(DrawKind::Text, c);
    d.size = size;
    d.align = align;
    d.face = face;
    d.outline = outline;
    d.color2 = outlineColor;
    PushPoints(d, {at});
    PushText(d, text);
  }
  void Icon(std::string_view name, Rect r, Color tint) {
    DrawCommand& d = Add(DrawKind::Icon, tint);
    d.rect = r;
    PushText(d, name);
  }
  void PushClip(Rect r) { Add(DrawKind::PushClip, {}).rect = r; }
  void PopClip() { Add(DrawKind::PopClip, {}); }

  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::span<const Vector2> PointsOf(const DrawCommand& d) const { return {points_.data() + d.firstPoint, d.pointCount}; }
  std::string_view TextOf(const DrawCommand& d) const { return {text_.data() + d.textOffset, d.textLength}; }

 private:
  DrawCommand& Add(DrawKind k, Color c) {
    commands_.push_back({});
    DrawCommand& d = commands_.back();
    d.kind = k;
    d.color = c;
    return d;
  }
  void PushPoints(DrawCommand& d, std::initializer_list<Vector2> pts) {
    PushPoints(d, std::span<const Vector2>(pts.begin(), pts.size()));
  }
  void PushPoints(DrawCommand& d, std::span<const Vector2> pts) {
    d.firstPoint = uint32_t(points_.size());
    d.pointCount = uint32_t(pts.size());
    points_.insert(points_.end(), pts.begin(), pts.end());
  }
  void PushText(DrawCommand& d, std::string_view t) {
    d.textOffset = uint32_t(text_.size());
    d.textLength = uint32_t(t.size());
    text_.insert(text_.end(), t.begin(), t.end());
  }
  std::vector<DrawCommand> commands_;
  std::vector<Vector2> points_;
  std::vector<char> text_;
};

}  // namespace rc
