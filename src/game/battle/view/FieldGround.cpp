/*
 * Paints the lane from back to front: earth, trodden strip, scattered items, then the fringe over
 * the far edge. Nothing about the scatter is stored; it is worked out again for the visible cells
 * on each draw, from hashes of world grid positions, so items stay in place while the camera pans.
 * The points_ buffer is scratch space that DrawFringe and Rock both clear, so its contents must
 * not be relied on across calls.
 */
#include "game/battle/view/FieldGround.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/view/FieldLayout.h"

using rc::Color;
using rc::Rect;
using rc::Vector2;

namespace {
// Nearer things (lower on the lane) are drawn larger, as the units are.
float DepthScale(float y) { return 1.05f - (y - FieldLayout::kLaneFront) * 0.045f; }
}  // namespace

void FieldGround::Draw(rc::DrawList& list) {
  rc::Camera* cam = rc::Camera::main();
  if (!cam) return;
  const Rect view = cam->ViewportWorldRect();
  points_.reserve(64);
  const float bottom = view.y - 0.5f;
  // Half a unit of overhang on either side keeps the gradients' ends out of view.
  const float x0 = view.x - 0.5f, w = view.w + 1.f;
  // Earth darkens toward the horizon; the trodden strip runs lighter along the middle.
  list.Gradient({x0, bottom, w, FieldLayout::kLaneBack - bottom}, theme.earthDark, theme.earth);
  const float back = FieldLayout::kStripBack, front = FieldLayout::kStripFront, soft = 0.45f;
  const Color stripBack = Color::Lerp(theme.strip, theme.earth, 0.2f);
  list.Gradient({x0, front, w, back - front}, stripBack, theme.strip);
  // This blend and the next fade out from the strip's own edge colours, stripBack at the back and
  // strip at the front, so no seam shows.
  list.Gradient({x0, back, w, soft}, Color::Lerp(theme.earth, theme.earthDark, 0.3f).WithAlpha(0.f), stripBack);
  list.Gradient({x0, front - soft, w, soft}, theme.strip, theme.earth.WithAlpha(0.f));
  DrawScatter(list, view);
  DrawFringe(list, view);
}

void FieldGround::DrawFringe(rc::DrawList& list, const Rect& view) {
  // A wavy band along the back edge: grass, snow, or the glow of lava.
  const float step = 0.35f;
  // Points sit on fixed multiples of step, so the wave does not crawl as the view moves. With
  // view.x at 1.0 the first index is 1, at x = 0.35, safely off screen.
  const float from = std::floor(view.x / step) - 1.f, to = std::ceil((view.x + view.w) / step) + 1.f;
  points_.clear();
  for (float i = from; i <= to; i += 1.f) {
    const float x = i * step;
    const float wave = 0.07f * std::sin(x * 2.3f) + 0.05f * FieldLayout::Unit(FieldLayout::Hash(int(i), 1, 5));
    points_.push_back({x, FieldLayout::kLaneBack + wave});
  }
  const bool lava = theme.weather == BattlefieldTheme::Weather::Embers;
  Color c = theme.fringe;
  // Replaces the theme's alpha with a pulse between 0.30 and 0.80.
  if (lava) c.a = 0.55f + 0.25f * std::sin(float(rc::Time::time()) * 2.f);
  list.Polyline(points_, lava ? 0.09f : 0.24f, c);
}

void FieldGround::Tuft(rc::DrawList& list, Vector2 at, float s, uint32_t h) {
  const Color c = Color::Lerp(theme.grass, theme.grass.Scaled(0.7f), FieldLayout::UnitAt(h, 5));
  const float lean = (FieldLayout::UnitAt(h, 9) - 0.5f) * 0.1f;
  const float tall = (0.16f + 0.1f * FieldLayout::UnitAt(h, 13)) * s;
  const float width = 0.035f * s;
  list.Line(at, at + Vector2{-0.09f * s + lean, tall * 0.8f}, width, c);
  list.Line(at, at + Vector2{lean, tall}, width, c);
  list.Line(at, at + Vector2{0.09f * s + lean, tall * 0.75f}, width, c);
}

void FieldGround::Rock(rc::DrawList& list, Vector2 at, float s, uint32_t h) {
  const float r = (0.1f + 0.12f * FieldLayout::UnitAt(h, 4)) * s;
  points_.clear();
  for (int k = 0; k < 6; ++k) {
    // Corners 4 and 5 fall at 240 and 300 degrees, where the sine is negative; the clamp below
    // lifts them onto the base line.
    const float a = float(k) / 6.f * 6.2831853f;
    const float j = 0.75f + 0.35f * FieldLayout::Unit(FieldLayout::Hash(int(h & 0xFFFF), k, 11));
    // Flattened: rocks rest on the ground.
    points_.push_back({at.x + std::cos(a) * r * j * 1.3f, at.y + std::max(0.f, std::sin(a)) * r * j * 0.9f});
  }
  list.Polygon(points_, theme.rock);
  list.Circle({at.x - r * 0.3f, at.y + r * 0.45f}, r * 0.32f, Color::Lerp(theme.rock, Color::White(), 0.28f));
}

void FieldGround::Flower(rc::DrawList& list, Vector2 at, float s, uint32_t h) {
  int which = int((h >> 6) % 3u);
  Color c = theme.flowers[which];
  // Themes may fill in fewer than three flower colours.
  if (c.a <= 0.f) c = theme.flowers[0];
  const Vector2 head = at + Vector2{0.f, 0.2f * s};
  list.Line(at, head, 0.035f * s, theme.grass.Scaled(0.8f));
  // Five petals around a golden heart.
  for (int k = 0; k < 5; ++k) {
    // 1.2566 is a fifth of a full turn in radians; the low bits of h rotate the whole flower.
    const float a = float(k) * 1.2566f + float(h & 7u);
    list.Circle(head + Vector2{std::cos(a), std::sin(a)} * (0.055f * s), 0.045f * s, c);
  }
  list.Circle(head, 0.035f * s, rc::RgbHex(0xFFC83A));
}

void FieldGround::Crack(rc::DrawList& list, Vector2 at, float s, uint32_t h) {
  // A glowing seam in the rock that breathes slowly.
  const float pulse = 0.6f + 0.4f * std::sin(float(rc::Time::time()) * 1.7f + float(h & 63u));
  const Vector2 pts[4] = {at + Vector2{-0.35f * s, 0.02f}, at + Vector2{-0.1f * s, 0.06f * s},
                          at + Vector2{0.12f * s, -0.03f * s}, at + Vector2{0.4f * s, 0.04f * s}};
  // The wide, dim line goes first, as a halo under the thin bright one.
  list.Polyline(pts, 0.06f * s, theme.horizonGlow.WithAlpha(0.35f * pulse));
  list.Polyline(pts, 0.025f * s, rc::RgbHex(0xFFC266, pulse));
}

void FieldGround::DrawScatter(rc::DrawList& list, const Rect& view) {
  const int c0 = int(std::floor(view.x / kCell)) - 1, c1 = int(std::ceil((view.x + view.w) / kCell)) + 1;
  const int r0 = int(std::floor(FieldLayout::kLaneFront / kCell)), r1 = int(std::floor(FieldLayout::kLaneBack / kCell));
  const bool lava = theme.weather == BattlefieldTheme::Weather::Embers;
  // Back rows first, so nearer items overlap farther ones.
  for (int row = r1; row >= r0; --row) {
    for (int col = c0; col <= c1; ++col) {
      const uint32_t h = FieldLayout::Hash(col, row, uint32_t(theme.type));
      // A cell holds at most one item, shifted within the cell by its hash so the grid does not
      // show.
      const Vector2 at{(float(col) + FieldLayout::Unit(h)) * kCell, (float(row) + FieldLayout::UnitAt(h, 11)) * kCell};
      // The outer rows reach past the lane, so items that land beyond its edges are dropped.
      if (at.y > FieldLayout::kLaneBack - 0.05f || at.y < FieldLayout::kLaneFront) continue;
      const float s = DepthScale(at.y);
      const float pick = FieldLayout::Unit(FieldLayout::Hash(col, row, 77));
      // The trodden strip keeps less growth than the edges.
      const bool onStrip = at.y < FieldLayout::kStripBack && at.y > FieldLayout::kStripFront;
      const float keep = onStrip ? 0.35f : 1.f;
      // One pick is spent against consecutive shares. In Normal, off the strip, grass takes 0.54,
      // flowers 0.036 and rocks 0.048: a pick of 0.56 leaves 0.02 after grass and becomes a
      // flower. On the strip the first two shrink to 0.189 and 0.0126, and the same pick leaves
      // the cell empty.
      float p = pick;
      if (p < theme.grassDensity * 0.6f * keep) { Tuft(list, at, s, h); continue; }
      p -= theme.grassDensity * 0.6f * keep;
      if (p < theme.flowerDensity * 0.3f * keep) { Flower(list, at, s, h); continue; }
      p -= theme.flowerDensity * 0.3f * keep;
      // Rocks ignore keep, so they are as common on the strip as beside it.
      if (p < theme.rockDensity * 0.16f) { Rock(list, at, s, h); continue; }
      p -= theme.rockDensity * 0.16f;
      // Cracks take the next 0.12 after the rocks: in Lava, picks from 0.144 up to 0.264.
      if (lava && p < 0.12f) Crack(list, at, s * 1.7f, h);
    }
  }
}
