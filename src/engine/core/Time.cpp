/*
 * Advances the static frame clocks, treating a negative frame length as zero and applying the time
 * scale to game time only.
 */
#include "engine/core/Time.h"

namespace rc {

void Time::BeginFrame(float realSeconds) {
  if (realSeconds < 0.f) realSeconds = 0.f;
  unscaledDelta_ = realSeconds;
  delta_ = realSeconds * timeScale_;
  time_ += delta_;
  realtime_ += realSeconds;
  ++frameCount_;
}

void Time::ResetForTests() {
  delta_ = unscaledDelta_ = 0.f;
  timeScale_ = 1.f;
  time_ = realtime_ = 0.0;
  frameCount_ = 0;
}

}  // namespace rc
