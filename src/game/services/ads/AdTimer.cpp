/*
 * Stores a due time on the chosen clock and compares it when the owner polls; nothing fires
 * between polls.
 */
#include "game/services/ads/AdTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

double AdTimer::Now() const {
  return clock_ == Clock::Real ? rc::Time::realtimeSinceStartup() : rc::Time::time();
}

void AdTimer::Start(double seconds, std::function<void()> action) {
  running_ = true;
  due_ = Now() + std::max(seconds, 0.0);
  action_ = std::move(action);
}

void AdTimer::Stop() {
  running_ = false;
  action_ = nullptr;
}

double AdTimer::remaining() const { return running_ ? std::max(due_ - Now(), 0.0) : 0.0; }

void AdTimer::Poll() {
  if (!running_ || Now() < due_) return;
  // Taken out first because Stop clears action_. Stopping before the call also keeps a Start made
  // inside the action from being undone.
  std::function<void()> action = std::move(action_);
  Stop();
  if (action) action();
}
