#pragma once
// The "+N" pop of a reward: when currency is granted the label shows "+" and the amount, pops
// in with an overshoot over the screen and fades, with the sparkles of its kind (coins for gold,
// diamonds for diamonds, a plain gold glitter when the reward names no kind). Real time.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rc {
class GameObject;
class Text;
}  // namespace rc

class CurrencyEffect : public rc::Component {
  RC_COMPONENT(CurrencyEffect)

 public:
  rc::Ref<rc::Text> valueText;
  rc::Ref<rc::GameObject> coinEff, diamondEff, goldEff;

  void Start() override;
  void OnDestroy() override;
  /// Shows the pop for `value` of gold (true), diamonds (false) or an unnamed kind.
  void Show(int value, std::optional<bool> isGold);
  void HideAllEff();

 private:
  rc::SubscriptionBag subscriptions_;
};
