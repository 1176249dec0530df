#pragma once
// A gold or diamond label that counts up to the balance after a reward, over 1.5 s of real time
// (so it also counts while the battle is paused), written with the currency text rule. One count
// per label: a new reward or a refresh ends the running one, and the count's last step writes the
// balance as it is then, so a spend or a second reward during a count never leaves a stale label.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Text;
}

class CurrencyCountUp : public rc::Component {
  RC_COMPONENT(CurrencyCountUp)

 public:
  rc::Ref<rc::Text> label;
  /// The live balance the label shows.
  std::function<int()> balance;
  float duration = 1.5f;

  /// Ends any count and writes the balance now.
  void Refresh();
  /// Ends any count and counts from `from` up to the balance.
  void CountFrom(int from);
  bool counting() const;

  void OnDisable() override;

 private:
  int Live() const { return balance ? balance() : 0; }
  void Write(long long amount);
  uint64_t tween_ = 0;
};
