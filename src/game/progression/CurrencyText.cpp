/*
 * Cuts rather than rounds, so 100999 reads "100k"; negative amounts are written in full.
 */
#include "game/progression/CurrencyText.h"

std::string CurrencyText::Format(long long amount) {
  if (amount < 100000) return std::to_string(amount);
  return std::to_string(amount / 1000) + "k";
}
