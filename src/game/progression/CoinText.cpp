#include "game/progression/CoinText.h"

#include <cmath>

#include "engine/ui/Text.h"

std::string CoinText::Format(float amount) {
  if (!std::isfinite(amount)) return "0";
  // std::round rounds halves away from zero; printf's %.0f would round them to even.
  const double r = std::round(double(amount));
  return std::to_string(static_cast<long long>(r == 0.0 ? 0.0 : r));
}

void CoinText::SetValue(float amount) {
  if (rc::Text* t = coinText.Get()) t->text = Format(amount);
}
