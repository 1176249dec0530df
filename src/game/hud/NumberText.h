#pragma once
// How the battle writes its numbers: the shortest decimal form of a value (500 reads "500",
// 512.5 reads "512.5") and the troop counter ("12/50").
#include <string>

class NumberText {
 public:
  /// The shortest text that reads back as `value`; "0" for values that are not finite.
  static std::string Shortest(float value);
  /// `count` followed by "/50".
  static std::string TroopCounter(int count);
};
