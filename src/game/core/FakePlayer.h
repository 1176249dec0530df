#pragma once
// One computer-made rival on the zombie mode's leaderboard.
// Plain record of the leaderboard text.
#include <string>

#include "engine/assets/Assets.h"

struct FakePlayer {
  int id = 0;
  std::string name;
  int score = 0;  ///< zombies killed

  /// Reads {"id": 3, "name": "..", "score": 120}.
  static FakePlayer FromJson(const rc::JsonReader& r);
};
