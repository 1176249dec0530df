#pragma once
// How every screen writes gold and diamond balances: below 100000 in full, from 100000 on as
// thousands with integer division and a "k" (123456 reads "123k", 99999 reads "99999").
#include <string>

class CurrencyText {
 public:
  static std::string Format(long long amount);
};
