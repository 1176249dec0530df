#pragma once
// What a full-screen ad does to the game under it while it is on screen: the battle stands still
// (time scale 0 and the battle's pause flag, so neither game-time waits nor units move) and the
// music is lowered. Every full-screen ad screen holds it while it is up; holds nest, and the game
// gets back exactly the time scale and pause it had when the first hold began.
// The one place the ad screens pause the game from.
class AdScreenHold {
 public:
  static void Acquire();
  static void Release();
  static bool held() { return count_ > 0; }
  static void ResetForTests();

 private:
  static inline int count_ = 0;
  static inline float savedTimeScale_ = 1.f;
  static inline bool savedPause_ = false;
};
