#pragma once
// What a full-screen ad does to the game under it while it is on screen: the battle stands still
// (the ad takes a hold on the battle's pause, so neither game-time waits nor units move) and the
// music is lowered. Every full-screen ad screen holds it while it is up; holds nest, and the
// last one to go gives its pause hold back, so the battle runs again only if nothing else (the
// pause panel, a pop-up, the banner) still holds it.
// The one place the ad screens pause the game from.
class AdScreenHold {
 public:
  static void Acquire();
  static void Release();
  static bool held() { return count_ > 0; }
  static void ResetForTests();

 private:
  static inline int count_ = 0;
};
