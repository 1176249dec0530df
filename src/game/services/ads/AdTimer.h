#pragma once
// One delayed step of the ad code, for one purpose: started, stopped and polled by the one
// object that owns it, so stopping one purpose's timer can never end another's. Counts real
// time (ad screens run while the game is paused) or game time. Polled from its owner's Update.
#include <functional>

class AdTimer {
 public:
  enum class Clock { Real, Game };
  explicit AdTimer(Clock clock = Clock::Real) : clock_(clock) {}

  /// (Re)starts: `action` runs once, from the first Poll at least `seconds` later.
  void Start(double seconds, std::function<void()> action);
  void Stop();
  bool running() const { return running_; }
  /// Seconds until it fires (0 when due or stopped).
  double remaining() const;
  /// Runs the action when due; the timer is stopped before it runs, so the action may start it again.
  void Poll();

 private:
  double Now() const;
  Clock clock_;
  bool running_ = false;
  double due_ = 0.0;
  std::function<void()> action_;
};
