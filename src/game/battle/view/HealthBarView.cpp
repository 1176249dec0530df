/*
 * Draws a rounded bar filled by the fraction Health reports, and nothing while the bar's time is
 * up or the owner is dead. Anchor picks the bar's centre afresh on each draw, so the bar follows
 * the rig.
 */
#include "game/battle/view/HealthBarView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTheme.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

void HealthBarView::Awake() { health_ = GetComponent<Health>(); }

rc::Vector2 HealthBarView::Anchor() const {
  if (auto* unit = GetComponent<CharacterController2D>())
    if (rc::SkeletonAnimation* rig = unit->GetSkeleton(); rig && rig->skeletonData() &&
                                                          rig->skeletonData()->FindAnchor("text") >= 0)
      return rig->GetAnchorWorldPosition("text") + rc::Vector2{0.f, 0.25f};
  const rc::Vector2 p = transform().position();
  // The first child's vertical scale raises the bar with the picture: 1.9 at scale 1.2 gives 2.28.
  // The absolute value keeps it overhead if that scale is negative.
  const float s = std::fabs(gameObject().GetChild(0) ? gameObject().GetChild(0)->transform.lossyScale().y : 1.f);
  return {p.x, p.y + height * s};
}

void HealthBarView::Draw(rc::DrawList& list) {
  if (!health_ || !(health_->healthBarVisibleFor > 0.f) || health_->IsDead()) return;
  const float fill = std::clamp(health_->GetFraction(), 0.f, 1.f);
  const rc::Vector2 c = Anchor();
  const rc::Rect back{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  const float pad = size.y * 0.2f;
  const float r = size.y * 0.5f;
  const rc::Color fillColor = playerSide ? rc::RgbHex(0x5BD13A) : rc::RgbHex(0xE84A3A);
  list.RoundRect({back.x - pad, back.y - pad, back.w + 2 * pad, back.h + 2 * pad}, r + pad, rc::RgbHex(0x1A1008, 0.85f));
  if (fill > 0.f) {
    const rc::Rect bar{back.x, back.y, back.w * fill, back.h};
    // The radius is capped at half the filled width, so a short fill never has corners wider than
    // itself. At 10% the fill is 0.09 wide and the radius 0.045, not 0.065.
    list.RoundRect(bar, std::min(r, bar.w * 0.5f), fillColor);
    list.RoundRect({bar.x, bar.y + bar.h * 0.55f, bar.w, bar.h * 0.3f}, std::min(r * 0.4f, bar.w * 0.5f),
                   rc::Color::Lerp(fillColor, rc::Color::White(), 0.45f));
  }
}
