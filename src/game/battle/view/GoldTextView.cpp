/*
 * Draws floating gold labels for the Miner or Statue on the same object. Awake looks up both, and
 * either may be absent. Draw turns the age those components keep into a position and passes it to
 * Label, which writes and fades the text.
 */
#include "game/battle/view/GoldTextView.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/ui/UiTheme.h"
#include "game/units/Miner.h"
#include "game/units/Statue.h"

void GoldTextView::Awake() {
  miner_ = GetComponent<Miner>();
  statue_ = GetComponent<Statue>();
}

void GoldTextView::Label(rc::DrawList& list, rc::Vector2 at, int amount, float age) {
  // Sixteen bytes hold the plus sign, the longest 32-bit integer and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "+%d", amount);
  const float alpha = rc::mathf::Clamp01(1.f - age / kLife);
  list.Text(at, text, 0.42f, rc::UiTheme::Gold.WithAlpha(alpha), rc::TextAlign::Center, rc::FontFace::Display, 0.05f,
            rc::UiTheme::GoldOutline);
}

void GoldTextView::Draw(rc::DrawList& list) {
  if (miner_ && miner_->goldTextVisible) {
    const float t = rc::mathf::Clamp01(miner_->goldTextAge / kLife);
    // From over the miner's head to the border.
    const rc::Vector2 from = rc::Vector2(miner_->goldTextFrom) + rc::Vector2{0.f, 1.7f};
    const rc::Vector2 to = miner_->goldTextTo;
    Label(list, rc::Vector2::Lerp(from, to, t), miner_->goldTextAmount, miner_->goldTextAge);
  }
  // A negative age means the statue has no label to show.
  if (statue_ && statue_->goldTextAge >= 0.f) {
    const float t = rc::mathf::Clamp01(statue_->goldTextAge / kLife);
    // Beside the statue's head, on the side facing the field.
    const float side = statue_->isPlayer ? 1.3f : -1.3f;
    const rc::Vector2 origin = rc::Vector2(transform().position()) + rc::Vector2{side, statueHeight};
    // The label climbs one world unit over its life, so at 1 s it is 0.5 up and has drifted half
    // its offset.
    Label(list, origin + rc::Vector2{statue_->goldTextOffsetX * t, t}, statue_->goldTextAmount, statue_->goldTextAge);
  }
}
