/*
 * Adds a shield glow to a statue and, when its rig or skeleton data is absent, draws a stone
 * figure that cracks and falls to rubble. Start finds the components and gives the rig and this
 * view one sort key. Update times the collapse and follows the rig's sorting order. Draw turns
 * that time into a 0 to 1 collapse amount, which DrawFigure and DrawRubble share so that one goes
 * down as the other grows.
 */
#include "game/battle/view/StatueView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTheme.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

using rc::Color;
using rc::Vector2;

namespace {
constexpr Color kStone = rc::RgbHex(0xB3ADA3);
constexpr Color kStoneLight = rc::RgbHex(0xD2CCC2);
constexpr Color kStoneDark = rc::RgbHex(0x7C766E);
constexpr Color kLine = rc::RgbHex(0x3B3631);
}  // namespace

void StatueView::Start() {
  statue_ = GetComponent<Statue>();
  health_ = GetComponent<Health>();
  rig_ = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true);
  // Half a unit is used when the object has no Statue.
  const float key = transform().position().y + (statue_ ? statue_->a : 0.5f);
  sortKey = key;
  if (rig_) {
    rig_->sortKey = key;
    sortingOrder = rig_->sortingOrder;
  }
}

void StatueView::Update() {
  // The first frame that sees the collapse sets the age to 0 and later frames add to it, so a
  // negative age means it has not begun.
  if (health_ && health_->HasCollapsed()) collapseAge_ = collapseAge_ < 0.f ? 0.f : collapseAge_ + rc::Time::deltaTime();
  // Copied every frame because the rig's order may change after Start, and the shield has to stay
  // on the same layer.
  if (rig_) sortingOrder = rig_->sortingOrder;
}

void StatueView::Draw(rc::DrawList& list) {
  const Vector2 base = transform().position();
  if (!rig_ || !rig_->skeletonData()) {
    // The collapse takes 1.5 s. At 0.75 s the amount is 0.5 and both figure and rubble are drawn;
    // at 1 only the rubble is left.
    const float collapse = collapseAge_ < 0.f ? 0.f : std::min(collapseAge_ / 1.5f, 1.f);
    if (collapse < 1.f) DrawFigure(list, base, collapse);
    if (collapse > 0.f) DrawRubble(list, base, collapse);
  }
  // Drawn last so that it covers the figure, and outside the check above so that a statue with a
  // rig gets it too.
  if (statue_ && statue_->shieldActive) DrawShield(list, base);
}

void StatueView::DrawFigure(rc::DrawList& list, Vector2 base, float collapse) {
  // Without a Statue the figure takes the enemy's look: red band, facing left, no cracks.
  const bool player = statue_ && statue_->isPlayer;
  const float face = player ? 1.f : -1.f;
  const Color band = player ? rc::RgbHex(0x22262E) : rc::RgbHex(0x8E1B1B);
  const int stage = statue_ ? int(statue_->state) : 0;
  // While collapsing the figure sinks into its plinth and tips over.
  const float sink = collapse * 2.6f;
  // The square makes the lean start slowly, and the minus sign tips the figure away from the side
  // it faces.
  const float tip = collapse * collapse * 0.5f * -face;
  // Maps figure coordinates to the world: squeezes heights towards 1, lowers them by the sink,
  // mirrors x by facing and leans each point in proportion to its height. The spear tip at 4.7
  // stands at 4.145; at half collapse it is at 2.845 and has shifted about 0.36. The clamp to zero
  // stops points below the base from leaning the opposite way.
  auto F = [&](float x, float y) {
    y = 1.f + (y - 1.f) * 0.85f;  // the figure stands about 4 units tall with its plinth
    const float yy = y - sink;
    return Vector2{base.x + face * x + tip * std::max(0.f, yy), base.y + yy};
  };
  // Plinth with its side's band.
  list.RoundRect({base.x - 1.15f, base.y - 0.1f, 2.3f, 1.05f}, 0.08f, kStoneDark);
  list.RoundRect({base.x - 1.05f, base.y + 0.05f, 2.1f, 0.85f}, 0.06f, kStone);
  list.RoundRect({base.x - 1.05f, base.y + 0.38f, 2.1f, 0.26f}, 0.0f, band);
  list.RoundRect({base.x - 1.25f, base.y + 0.88f, 2.5f, 0.22f}, 0.06f, kStoneLight);
  // The plinth above does not go through F, so it stands still while the figure falls. From here
  // to the end of the collapse it is all that is left.
  if (collapse >= 0.98f) return;
  const float w = 0.2f;
  // The carved guard: legs apart, shield forward, spear upright.
  const Vector2 hip = F(0.f, 2.15f), neck = F(0.06f, 3.2f), head = F(0.1f, 3.55f);
  list.Line(F(-0.32f, 1.1f), hip, w, kStone);
  list.Line(F(0.34f, 1.1f), hip, w, kStone);
  list.Line(hip, neck, w * 1.35f, kStone);
  list.Line(neck, F(0.55f, 2.75f), w * 0.9f, kStone);
  list.Line(F(0.55f, 2.75f), F(0.62f, 3.3f), w * 0.85f, kStone);
  list.Line(F(0.65f, 1.15f), F(0.62f, 4.35f), 0.11f, kStoneDark);
  const Vector2 tipPts[3] = {F(0.55f, 4.3f), F(0.62f, 4.7f), F(0.69f, 4.3f)};
  list.Polygon(tipPts, kStoneDark);
  list.Line(neck, F(-0.2f, 2.65f), w * 0.9f, kStone);
  // Only the shield's corner goes through F. It moves with the figure but keeps its size and stays
  // upright.
  list.RoundRect({F(-0.55f, 1.9f).x - 0.28f, F(0.f, 1.9f).y, 0.56f, 1.0f}, 0.2f, kStoneLight);
  list.Circle(head, 0.33f, kStone);
  // The head is already a world point, so offsets from it must be mirrored by hand with face.
  list.Circle(head + Vector2{-0.08f * face, 0.1f}, 0.12f, kStoneLight);
  // A crest on the helmet in the side's colour.
  list.Line(head + Vector2{-0.25f * face, 0.22f}, head + Vector2{0.12f * face, 0.36f}, 0.09f, band);
  // Cracks: one more set per break stage.
  if (stage >= 1) {
    const Vector2 c1[4] = {F(-0.05f, 3.05f), F(0.08f, 2.8f), F(-0.04f, 2.55f), F(0.05f, 2.3f)};
    list.Polyline(c1, 0.045f, kLine);
  }
  if (stage >= 2) {
    // This crack runs across the plinth: F turns its heights of 0.3 to 0.75 into about 0.41 to
    // 0.79.
    const Vector2 c2[4] = {F(-0.3f, 0.3f - 0.f), F(-0.05f, 0.55f), F(0.2f, 0.45f), F(0.45f, 0.75f)};
    list.Polyline(c2, 0.05f, kLine);
    const Vector2 c3[3] = {F(0.2f, 3.75f), F(0.05f, 3.5f), F(0.22f, 3.3f)};
    list.Polyline(c3, 0.04f, kLine);
  }
  if (stage >= 3) {
    const Vector2 c4[5] = {F(-0.4f, 1.2f), F(-0.25f, 1.5f), F(-0.35f, 1.8f), F(-0.15f, 2.05f), F(-0.2f, 2.3f)};
    list.Polyline(c4, 0.06f, kLine);
    list.Circle(F(0.35f, 3.05f), 0.09f, rc::RgbHex(0x000000, 0.35f));
  }
}

void StatueView::DrawRubble(rc::DrawList& list, Vector2 base, float amount) {
  // The pile grows as the figure comes down.
  const float s = std::min(amount * 1.4f, 1.f);
  const Vector2 pile[7] = {{base.x - 1.5f * s, base.y - 0.1f}, {base.x - 1.1f * s, base.y + 0.5f * s},
                           {base.x - 0.4f * s, base.y + 0.95f * s}, {base.x + 0.3f * s, base.y + 1.1f * s},
                           {base.x + 0.9f * s, base.y + 0.7f * s}, {base.x + 1.55f * s, base.y + 0.15f * s},
                           {base.x + 1.5f * s, base.y - 0.1f}};
  list.Polygon(pile, kStoneDark);
  for (int i = 0; i < 6; ++i) {
    const float x = base.x + (float(i) - 2.5f) * 0.45f * s;
    // The sine of the index gives uneven heights that are the same on every frame, so the stones
    // do not jitter.
    const float y = base.y + 0.2f + 0.35f * std::fabs(std::sin(float(i) * 1.7f)) * s;
    list.Circle({x, y}, (0.22f + 0.08f * float(i % 3)) * s, i % 2 ? kStone : kStoneLight);
  }
}

void StatueView::DrawShield(rc::DrawList& list, Vector2 base) {
  const float t = float(rc::Time::time());
  // The pulse runs from 0 to 1 and back about every 2.1 s, taking the ring's alpha between 0.55
  // and 0.85.
  const float pulse = 0.5f + 0.5f * std::sin(t * 3.f);
  const Vector2 c{base.x, base.y + 2.2f};
  list.Circle(c, 2.6f, rc::RgbHex(0x3FD0FF, 0.12f + 0.06f * pulse));
  list.Ring(c, 2.6f, 0.09f, rc::RgbHex(0x9AE9FF, 0.55f + 0.3f * pulse));
}
