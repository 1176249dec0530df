/*
 * Draws an interface element in one of several shapes and looks, and works out which part of it a
 * fill amount leaves visible. DrawUi is the entry: it skips what cannot be seen, then draws the
 * full shape, a pie polygon, or the full shape under a clip rectangle. DrawShape picks one of
 * three painters, which scale canvas lengths, convert them to window units and add layers to the
 * draw list from back to front. Canvas y grows upwards and window y downwards, so "below" is minus
 * in one and plus in the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rc {

namespace {

Rect Offset(Rect r, Vector2 d) { return {r.x + d.x, r.y + d.y, r.w, r.h}; }
// An inset of more than half a side gives a size of 0 rather than a negative one.
Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, std::max(0.f, r.w - 2 * by), std::max(0.f, r.h - 2 * by)}; }
Rect Union(Rect a, Rect b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Angles run anticlockwise from the positive x axis with y up, the same convention atan2 uses in
// RadialFillPolygon.
float OriginAngle(FillOrigin o) {
  switch (o) {
    case FillOrigin::Bottom: return -90.f;
    case FillOrigin::Right: return 0.f;
    case FillOrigin::Top: return 90.f;
    case FillOrigin::Left: return 180.f;
  }
  return 90.f;
}

// Where a ray from the centre at `degrees` leaves the shape, relative to the centre.
Vector2 EdgePoint(float degrees, ImageShape shape, float hx, float hy, float radius) {
  float a = degrees * mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  if (shape == ImageShape::Circle) return d * std::min(hx, hy);
  // Distances along the ray to the vertical and to the horizontal sides; the smaller is where it
  // leaves the box. A ray nearly parallel to a side gets a huge distance instead of a division by
  // zero, so the other side decides.
  float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
  Vector2 p = d * std::min(tx, ty);
  if (shape != ImageShape::RoundedRect || radius <= 0.f) return p;
  float r = std::min(radius, std::min(hx, hy));
  // When either coordinate is within the straight stretch of a side, the box point already lies on
  // the rounded outline.
  if (std::fabs(p.x) <= hx - r || std::fabs(p.y) <= hy - r) return p;
  // In a rounded corner: the far crossing of the ray with the corner's circle.
  Vector2 c{std::copysign(hx - r, p.x), std::copysign(hy - r, p.y)};
  // Solves |t*d - c| = r for the larger t. With half sides of 50, a radius of 10 and a ray at 45
  // degrees, c is (40, 40), b is about 56.57 and disc is 100, so t is about 66.57 and the point
  // about (47.07, 47.07). Rounding can push disc just below 0, hence the clamp before the root.
  float b = Vector2::Dot(d, c);
  float disc = b * b - c.SqrMagnitude() + r * r;
  return d * (b + std::sqrt(std::max(0.f, disc)));
}

}  // namespace

// The side opposite the origin moves. A rectangle 100 wide at 0.25 from the Right keeps x + 75 to
// x + 100. Any method but Vertical is treated as horizontal, so DrawUi swaps Radial360 for another
// method before calling.
Rect Image::FillRect(Rect r, float amount, FillMethod method, FillOrigin origin) {
  float f = mathf::Clamp01(amount);
  if (method == FillMethod::Vertical) {
    float h = r.h * f;
    return origin == FillOrigin::Top ? Rect{r.x, r.y + r.h - h, r.w, h} : Rect{r.x, r.y, r.w, h};
  }
  float w = r.w * f;
  return origin == FillOrigin::Right ? Rect{r.x + r.w - w, r.y, w, r.h} : Rect{r.x, r.y, w, r.h};
}

// Adds to `out` without clearing it, and adds nothing at an amount of 0. Callers that reuse a
// buffer must empty it first.
void Image::RadialFillPolygon(Rect rect, ImageShape shape, float cornerRadius, float amount, FillOrigin origin,
                              bool clockwise, std::vector<Vector2>& out) {
  float f = mathf::Clamp01(amount);
  if (f <= 0.f) return;
  Vector2 c = rect.Center();
  float hx = rect.w * 0.5f, hy = rect.h * 0.5f;
  float start = OriginAngle(origin), dir = clockwise ? -1.f : 1.f, sweep = f * 360.f;
  out.push_back(c);
  auto edge = [&](float t) { out.push_back(c + EdgePoint(start + dir * t, shape, hx, hy, cornerRadius)); };
  if (shape == ImageShape::Rectangle) {
    // Straight sides: the start, every corner passed, and the end are exact.
    std::array<float, 4> corners{};
    int n = 0;
    for (Vector2 k : {Vector2{hx, hy}, Vector2{-hx, hy}, Vector2{-hx, -hy}, Vector2{hx, -hy}}) {
      float angle = std::atan2(k.y, k.x) * mathf::Rad2Deg;
      // Turns the corner's angle into degrees travelled from the start in the fill's direction;
      // adding 720 keeps the fmod argument positive. On a square filled clockwise from the Top,
      // the corner at 45 degrees gives -(45 - 90) = 45 and the one at 135 gives -45, which becomes
      // 315. A half fill sweeps 180 and so passes the corners at 45 and 135 only.
      float t = std::fmod(dir * (angle - start) + 720.f, 360.f);
      // A corner that falls on the start or the end is left out, because edge(0) and edge(sweep)
      // already add that point.
      if (t > 1e-4f && t < sweep - 1e-4f) corners[size_t(n++)] = t;
    }
    for (int i = 1; i < n; ++i)  // at most four: a hand-written insertion sort
      for (int j = i; j > 0 && corners[size_t(j)] < corners[size_t(j - 1)]; --j) std::swap(corners[size_t(j)], corners[size_t(j - 1)]);
    edge(0.f);
    for (int i = 0; i < n; ++i) edge(corners[size_t(i)]);
    edge(sweep);
  } else {
    // Curved outlines are sampled at most 3 degrees apart: a quarter fill sweeps 90 degrees and
    // takes 30 steps, so 31 edge points.
    int steps = std::max(2, int(std::ceil(sweep / 3.f)));
    for (int i = 0; i <= steps; ++i) edge(sweep * float(i) / float(steps));
  }
  if (f >= 1.f) out.pop_back();  // a full turn closes on its first edge point
}

// Only a flat Rectangle has square corners; with a Panel or Chunky look it is rounded like a
// RoundedRect. The cap at half the shorter side keeps opposite corners from overlapping.
float Image::RadiusFor(Rect r, float k) const {
  float half = std::min(r.w, r.h) * 0.5f;
  if (shape == ImageShape::Circle) return half;
  if (shape == ImageShape::Rectangle && style == ImageStyle::Flat) return 0.f;
  return std::min(cornerRadius * k, half);
}

void Image::DrawUi(UiDrawContext& ctx, const Rect& rect, const UiState& state) {
  float f = mathf::Clamp01(fillAmount);
  if (f <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return;
  Rect face = Offset(rect, state.offset);
  const float k = state.scale;
  float reach = (style == ImageStyle::Flat ? outlineWidth : UiTheme::ShadowOffset + UiTheme::ShadowBlur) * k;
  // Covers both the shifted face and the unshifted rectangle, since a chunky lip stays with the
  // layout while the face moves.
  Rect extent = Union(face, rect);
  if (!ctx.IsVisible({extent.x - reach, extent.y - reach, extent.w + 2 * reach, extent.h + 2 * reach})) return;
  if (f >= 1.f) {
    DrawShape(ctx, rect, state);
    return;
  }
  if (fillMethod == FillMethod::Radial360 && shape != ImageShape::Icon) {
    // The buffer belongs to the context and is reused, so it is cleared before points are
    // appended. The pie is a plain polygon in the element's colour, without outline, bevel or
    // shadow.
    auto& pts = ctx.scratch();
    pts.clear();
    RadialFillPolygon(face, shape, RadiusFor(face, k), f, fillOrigin, fillClockwise, pts);
    for (Vector2& p : pts) p = ctx.ToWindow(p);
    ctx.list().Polygon(pts, Shade(color, state));
    return;
  }
  // Icons cannot be cut into a pie; they fill from the bottom instead.
  FillMethod method = fillMethod == FillMethod::Radial360 ? FillMethod::Vertical : fillMethod;
  Rect part = FillRect(face, f, method, fillOrigin);
  if (style != ImageStyle::Flat) {  // the lip and shadow below the face belong to the filled part
    part.y -= (UiTheme::ShadowOffset + UiTheme::ShadowBlur) * k;
    part.h += (UiTheme::ShadowOffset + UiTheme::ShadowBlur) * k;
  }
  // The shape is drawn at its full size and cut, so corners and outline stay where a full fill has
  // them instead of being squeezed into the part. Each push needs its pop.
  ctx.PushClip(part);
  DrawShape(ctx, rect, state);
  ctx.PopClip();
}

// Takes the unshifted rectangle because DrawChunky anchors its lip to it; the other painters need
// only the shifted face. An icon is drawn flat whatever its style.
void Image::DrawShape(UiDrawContext& ctx, const Rect& layout, const UiState& state) const {
  Rect face = Offset(layout, state.offset);
  if (shape == ImageShape::Icon || style == ImageStyle::Flat) return DrawFlat(ctx, face, state);
  if (style == ImageStyle::Panel) return DrawPanel(ctx, face, state);
  DrawChunky(ctx, layout, face, state);
}

void Image::DrawFlat(UiDrawContext& ctx, Rect face, const UiState& state) const {
  DrawList& list = ctx.list();
  const float k = state.scale;
  Color c = Shade(color, state);
  Rect w = ctx.ToWindow(face);
  switch (shape) {
    case ImageShape::Icon: {
      if (icon.empty()) return;
      Rect r = w;
      if (preserveAspect) {
        // The largest centred square: in a 100 by 60 rectangle the side is 60 and x moves in by
        // 20.
        float side = std::min(w.w, w.h);
        r = {w.x + (w.w - side) * 0.5f, w.y + (w.h - side) * 0.5f, side, side};
      }
      list.Icon(icon, r, c);
      return;
    }
    case ImageShape::Circle: {
      float radius = std::min(w.w, w.h) * 0.5f;
      list.Circle(w.Center(), radius, c);
      if (outlineWidth > 0.f) {
        // The radius is pulled in by half the line width, so a stroke centred on it stays within
        // the circle: radius 20 with a line of 4 gives 18.
        float ow = ctx.Px(outlineWidth * k);
        list.Ring(w.Center(), radius - ow * 0.5f, ow, Shade(outlineColor, state));
      }
      return;
    }
    case ImageShape::Rectangle:
    case ImageShape::RoundedRect: {
      float radius = ctx.Px(RadiusFor(face, k));
      list.RoundRect(w, radius, c);
      if (outlineWidth > 0.f) {
        float ow = ctx.Px(outlineWidth * k);
        list.RoundRectLine(Inset(w, ow * 0.5f), std::max(0.f, radius - ow * 0.5f), ow, Shade(outlineColor, state));
      }
      return;
    }
  }
}

void Image::DrawPanel(UiDrawContext& ctx, Rect face, const UiState& state) const {
  DrawList& list = ctx.list();
  const float k = state.scale;
  Rect w = ctx.ToWindow(face);
  float radius = ctx.Px(RadiusFor(face, k));
  // The theme's width is a minimum: a smaller outlineWidth, 0 included, has no effect here.
  float ow = ctx.Px(std::max(outlineWidth, UiTheme::OutlineWidth) * k);
  float bevel = ctx.Px(UiTheme::BevelWidth * k);
  list.Shadow(Offset(w, {0.f, ctx.Px(UiTheme::ShadowOffset * k)}), radius, ctx.Px(UiTheme::ShadowBlur * k),
              Shade(UiTheme::ShadowColor, state));
  list.RoundRect(w, radius, Shade(color, state));
  // The inner bevel: a lighter line just inside the frame, brighter along the top.
  Color light = Color::Lerp(color, Color::White(), 0.45f).WithAlpha(color.a * 0.7f);
  // Sits directly inside the frame. With a frame of 4 and a bevel of 2 its centre line is inset by
  // 5, so it covers 4 to 6, and the radius shrinks by the same 5 to keep the corners concentric.
  list.RoundRectLine(Inset(w, ow + bevel * 0.5f), std::max(0.f, radius - ow - bevel * 0.5f), bevel, Shade(light, state));
  list.RoundRectLine(Inset(w, ow * 0.5f), std::max(0.f, radius - ow * 0.5f), ow, Shade(outlineColor, state));
}

void Image::DrawChunky(UiDrawContext& ctx, Rect layout, Rect face, const UiState& state) const {
  DrawList& list = ctx.list();
  const float k = state.scale;
  float depth = UiTheme::PressDepth * k;
  // Placed from the layout rectangle, not the face, so the lip holds still while the state's
  // offset moves the face. At a depth of 4, an offset of 4 downwards puts the face exactly over
  // the lip, and the body shrinks to that one rectangle.
  Rect lip = Offset(layout, {0.f, -depth});
  Rect body = Union(face, lip);
  Rect wBody = ctx.ToWindow(body), wFace = ctx.ToWindow(face), wLip = ctx.ToWindow(lip);
  // One radius, taken from the layout, serves lip, face and shadow so that their corners line up.
  float radius = ctx.Px(RadiusFor(layout, k));
  float ow = ctx.Px(std::max(outlineWidth, UiTheme::OutlineWidth) * k);
  float bevel = ctx.Px(UiTheme::BevelWidth * k);
  list.Shadow(Offset(wBody, {0.f, ctx.Px(UiTheme::ShadowOffset * 0.6f * k)}), radius, ctx.Px(UiTheme::ShadowBlur * 0.7f * k),
              Shade(UiTheme::ShadowColor, state));
  // The dark rim around face and lip together, then the lip, then the face on top of it.
  list.RoundRect({wBody.x - ow, wBody.y - ow, wBody.w + 2 * ow, wBody.h + 2 * ow}, radius + ow, Shade(outlineColor, state));
  list.RoundRect(wLip, radius, Shade(color.Scaled(0.62f), state));
  list.RoundRect(wFace, radius, Shade(color, state));
  Color light = Color::Lerp(color, Color::White(), 0.5f).WithAlpha(color.a * 0.75f);
  list.RoundRectLine(Inset(wFace, bevel * 0.5f), std::max(0.f, radius - bevel * 0.5f), bevel, Shade(light, state));
  // A soft shine over the upper half of the face.
  Rect shine{wFace.x + bevel * 2, wFace.y + bevel * 2, wFace.w - bevel * 4, wFace.h * 0.42f};
  // A face no wider than four bevels leaves no room for the shine.
  if (shine.w > 0.f && shine.h > 0.f)
    list.RoundRect(shine, std::max(0.f, radius - bevel * 2), Shade(Color::White().WithAlpha(0.16f * color.a), state));
}

}  // namespace rc
