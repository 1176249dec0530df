#include "game/services/ads/AdScreenHold.h"

#include "engine/core/Time.h"
#include "game/app/SoundManager.h"
#include "game/battle/GameController.h"

void AdScreenHold::Acquire() {
  if (count_++ > 0) return;
  savedTimeScale_ = rc::Time::timeScale();
  savedPause_ = GameController::isPause;
  rc::Time::SetTimeScale(0.f);
  GameController::isPause = true;
  SoundManager::LowerMusic(true);
}

void AdScreenHold::Release() {
  if (count_ == 0) return;
  if (--count_ > 0) return;
  rc::Time::SetTimeScale(savedTimeScale_);
  GameController::isPause = savedPause_;
  SoundManager::LowerMusic(false);
}

void AdScreenHold::ResetForTests() {
  count_ = 0;
  savedTimeScale_ = 1.f;
  savedPause_ = false;
  SoundManager::LowerMusic(false);
}
