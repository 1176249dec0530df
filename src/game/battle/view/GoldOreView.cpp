/*
 * Draws a gold ore out of flat polygons, lines and circles, at full size or shrunk and darkened
 * once the GoldOre on the parent object is depleted. Start looks up that ore, fixes the draw order
 * and takes a seed from the position. Draw then combines the seed with the clock, so the nuggets
 * keep their places from frame to frame and only their glints move.
 */
#include "game/battle/view/GoldOreView.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/view/FieldLayout.h"
#include "game/units/GoldOre.h"
#include "game/units/SetOrder.h"

using rc::Color;
using rc::Vector2;

void GoldOreView::Start() {
  rc::GameObject* parent = gameObject().parent();
  // With no parent, or no GoldOre on it, ore_ is null and Draw shows the full rock.
  ore_ = parent ? parent->GetComponent<GoldOre>() : nullptr;
  const Vector2 p = transform().position();
  // The ore's own draw-order rule: its height sets the order, units 0.8 above it pass behind.
  sortingOrder = SetOrder::OrderFor(p.y);
  sortKey = p.y + 0.8f;
  // The seed is the position in truncated tenths: x 3.27 gives 32. Ores that share both tenths get
  // the same nuggets.
  seed_ = FieldLayout::Hash(int(p.x * 10.f), int(p.y * 10.f), 41);
}

void GoldOreView::Draw(rc::DrawList& list) {
  const bool depleted = ore_ && ore_->depleted;
  const Vector2 base = transform().position();
  const float s = depleted ? 0.72f : 1.f;
  const float dark = depleted ? 0.7f : 1.f;
  const Color rock = rc::RgbHex(0x7D7268).Scaled(dark);
  const Color rockTop = rc::RgbHex(0xA39688).Scaled(dark);
  const Color rockShade = rc::RgbHex(0x4F463F).Scaled(dark);
  // Scaling is about a point 0.1 below the base, so a depleted rock shrinks towards its foot. Its
  // peak at y 1.1 drops from 1.0 to about 0.69 above the base.
  auto P = [&](float x, float y) { return Vector2{base.x + x * s, base.y - 0.1f + y * s}; };

  // Shadow, body, the lit top facet and a dark flank give the rock its volume.
  const Vector2 shadow[6] = {P(-0.85f, -0.02f), P(-0.5f, -0.12f), P(0.5f, -0.12f), P(0.9f, -0.02f), P(0.5f, 0.06f), P(-0.5f, 0.06f)};
  list.Polygon(shadow, rc::RgbHex(0x000000, 0.25f));
  const Vector2 body[8] = {P(-0.78f, 0.f), P(-0.7f, 0.52f), P(-0.35f, 0.95f), P(0.1f, 1.1f),
                           P(0.55f, 0.88f), P(0.8f, 0.45f),  P(0.74f, 0.f),   P(0.f, -0.04f)};
  list.Polygon(body, rock);
  const Vector2 top[5] = {P(-0.62f, 0.55f), P(-0.3f, 0.92f), P(0.1f, 1.06f), P(0.45f, 0.86f), P(-0.05f, 0.62f)};
  list.Polygon(top, rockTop);
  const Vector2 flank[4] = {P(0.3f, 0.02f), P(0.55f, 0.84f), P(0.78f, 0.45f), P(0.72f, 0.02f)};
  list.Polygon(flank, rockShade);
  list.Polyline(body, 0.05f, rc::RgbHex(0x2A211B).Scaled(dark), true);

  // Veins and nuggets; the nuggets glint in turn.
  const Color gold = rc::UiTheme::Gold.Scaled(depleted ? 0.8f : 1.f);
  const Vector2 vein1[4] = {P(-0.55f, 0.2f), P(-0.25f, 0.42f), P(0.05f, 0.36f), P(0.3f, 0.62f)};
  const Vector2 vein2[3] = {P(-0.15f, 0.8f), P(0.12f, 0.66f), P(0.5f, 0.5f)};
  list.Polyline(vein1, 0.07f, gold);
  list.Polyline(vein2, 0.055f, gold);
  const int nuggets = depleted ? 2 : 5;
  const float t = float(rc::Time::time());
  for (int i = 0; i < nuggets; ++i) {
    // The hash depends on the index and not on the count, so a depleted rock keeps its first two
    // nuggets in the same relative spots.
    const uint32_t h = FieldLayout::Hash(int(seed_ & 0xFFFF), i, 2);
    const Vector2 at = P(-0.5f + 0.95f * FieldLayout::Unit(h), 0.18f + 0.7f * FieldLayout::UnitAt(h, 10));
    const float r = (0.07f + 0.05f * FieldLayout::UnitAt(h, 20)) * s;
    list.Circle(at, r, gold);
    list.Circle(at + Vector2{-r * 0.3f, r * 0.3f}, r * 0.4f, rc::RgbHex(0xFFF2A8));
    const float glint = std::sin(t * 2.2f + float(i) * 1.9f);
    if (glint > 0.93f) {
      // The arms grow from 0 at the threshold to 0.18 at the sine's peak; a glint of 0.965 gives
      // 0.09.
      const float g = (glint - 0.93f) / 0.07f * 0.18f;
      list.Line(at + Vector2{-g, 0.f}, at + Vector2{g, 0.f}, 0.025f, Color::White());
      list.Line(at + Vector2{0.f, -g}, at + Vector2{0.f, g}, 0.025f, Color::White());
    }
  }
}
