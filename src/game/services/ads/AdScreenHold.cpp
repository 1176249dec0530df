#include "game/services/ads/AdScreenHold.h"

#include "game/app/SoundManager.h"
#include "game/battle/BattlePause.h"

namespace {
// Never destroyed: a hold released during static destruction would reach the pause's state
// after it is gone.
BattlePause::Hold& PauseHold() {
  static auto* hold = new BattlePause::Hold;
  return *hold;
}
}  // namespace

void AdScreenHold::Acquire() {
  if (count_++ > 0) return;
  PauseHold() = BattlePause::Take("full-screen ad");
  SoundManager::LowerMusic(true);
}

void AdScreenHold::Release() {
  if (count_ == 0) return;
  if (--count_ > 0) return;
  PauseHold().Release();
  SoundManager::LowerMusic(false);
}

void AdScreenHold::ResetForTests() {
  count_ = 0;
  PauseHold().Release();
  SoundManager::LowerMusic(false);
}
