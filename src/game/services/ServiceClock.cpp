/*
 * Returns the pinned test time when set, otherwise steady-clock seconds.
 */
#include "game/services/ServiceClock.h"

#include <chrono>

double ServiceClock::Now() {
  if (override_) return *override_;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
