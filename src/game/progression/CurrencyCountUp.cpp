/*
 * Keeps at most one running count per label, its id in tween_, with 0 for none. Refresh and
 * CountFrom kill the old count before they write, and Live is asked again when a count ends.
 */
#include "game/progression/CurrencyCountUp.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/progression/CurrencyText.h"

void CurrencyCountUp::Write(long long amount) {
  if (rc::Text* t = label.Get()) t->text = CurrencyText::Format(amount);
}

void CurrencyCountUp::Refresh() {
  if (tween_) rc::Tweens::Kill(tween_);
  tween_ = 0;
  Write(Live());
}

void CurrencyCountUp::CountFrom(int from) {
  if (tween_) rc::Tweens::Kill(tween_);
  const int to = Live();
  // Counts only go up: from 200 with a balance of 150, the label takes 150 at once.
  if (from >= to || duration <= 0.f) {
    tween_ = 0;
    Write(to);
    return;
  }
  tween_ = rc::Tweens::CountUp(from, to, duration, [this](int n) { Write(n); })
               .SetRealtime()
               .SetTarget(this)
               .OnComplete([this] {
                 tween_ = 0;
                 Write(Live());
               })
               .id();
  // Shows the starting amount at once, without waiting for a tween step.
  Write(from);
}

bool CurrencyCountUp::counting() const { return tween_ != 0 && rc::Tweens::IsActive(tween_); }

void CurrencyCountUp::OnDisable() {
  // A hidden label shows the balance when it comes back.
  if (tween_) rc::Tweens::Kill(tween_);
  tween_ = 0;
}
