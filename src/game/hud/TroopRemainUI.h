#pragma once
// One class's line of the remaining-troops pop-up: how many soldiers of it come back ("x2").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Text;
}

class TroopRemainUI : public rc::Component {
  RC_COMPONENT(TroopRemainUI)

 public:
  /// The child label named "amount-text".
  rc::Ref<rc::Text> amountText;

  void UpdateInfor(int amount);
};
