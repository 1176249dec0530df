/*
 * Holds answers until both their real-time delay has passed and a later frame has begun, then
 * calls them from Run.
 */
#include "game/services/ads/AdDeliveryQueue.h"

#include "engine/core/Time.h"

void AdDeliveryQueue::Post(double seconds, std::function<void()> answer) {
  pending_.push_back({rc::Time::realtimeSinceStartup() + seconds, rc::Time::frameCount(), std::move(answer)});
}

void AdDeliveryQueue::Run() {
  const double now = rc::Time::realtimeSinceStartup();
  const uint64_t frame = rc::Time::frameCount();
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < frame && it->due <= now) {
      due.push_back(std::move(it->answer));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Answers run after the scan is over, since one that calls Post would grow pending_ and
  // invalidate the iterator.
  for (auto& answer : due) answer();
}
