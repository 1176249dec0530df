#pragma once
// A floating coin number ("+13" over a miner or the statue): the amount with no decimals, halves
// rounded away from zero (12.5 shows 13, -12.5 shows -13).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Text;
}

class CoinText : public rc::Component {
  RC_COMPONENT(CoinText)

 public:
  rc::Ref<rc::Text> coinText;

  void SetValue(float amount);
  static std::string Format(float amount);
};
