#pragma once
// One running tween: its timing (delay, duration, loops), its curve and its target. Made by
// the Tweens functions and owned by the tween manager; configure it with the Set* calls right
// after creating it, in the same statement or the same function. To reach it later, keep its
// id() and use Tweens::Kill or Tweens::IsActive: a Tween& must not be kept across frames.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenChannel.h"

namespace rc {

class GameObject;
class Component;

using TweenId = uint64_t;

/// Restart: every play runs from the start value to the end value.
/// Yoyo: plays alternate, the odd ones running the same curve backwards in time.
enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
 public:
  Tween(TweenId id, std::unique_ptr<TweenChannel> channel, float duration);

  /// The curve (default Linear).
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  /// Seconds to wait before starting; the start value is read when the wait is over.
  Tween& SetDelay(float seconds) { delay_ = seconds > 0.f ? seconds : 0.f; return *this; }
  /// How many times the tween plays: 1 (default) plays once, -1 forever; 0 counts as 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// True: counts real time, so it runs while the game is paused (time scale 0).
  Tween& SetRealtime(bool realtime = true) { realtime_ = realtime; return *this; }
  /// Called once when the last play ends (not when killed, unless killed with complete = true).
  /// It may create or kill tweens; tweens it creates start on the next frame.
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  /// Ties the tween to an object: it stops quietly, without touching its setter again, once the
  /// object is destroyed, and Tweens::Kill(object) ends it. A component target also ties the
  /// tween to the component's game object for Kill.
  Tween& SetTarget(const GameObject* target);
  Tween& SetTarget(const Component* target);

  TweenId id() const { return id_; }
  float duration() const { return duration_; }
  bool realtime() const { return realtime_; }

  // ---- driven by the tween manager ----
  /// Advances by `dt` seconds of the tween's own clock. True when it is over (finished, killed
  /// or its target gone) and can be dropped.
  bool Advance(double dt);
  /// Ends the tween now; with `complete`, first jumps to where it would finish and calls
  /// OnComplete. Does nothing to a tween already over.
  void Kill(bool complete);
  bool IsOver() const { return over_; }
  bool TargetAlive() const;
  bool HasTarget() const { return target_.slot != 0; }
  bool Targets(Handle object) const { return object.slot != 0 && (target_ == object || owner_ == object); }

 private:
  void ApplyAt(double t, bool backward);
  void Finish();
  bool Backward(int64_t play) const { return loopType_ == LoopType::Yoyo && (play % 2) == 1; }

  TweenId id_;
  std::unique_ptr<TweenChannel> channel_;
  std::function<void()> onComplete_;
  float duration_;
  float delay_ = 0.f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Linear;
  bool realtime_ = false;
  bool begun_ = false;
  bool over_ = false;
  Handle target_{}, owner_{};
  double elapsed_ = 0.0;  // in the current play (or in the delay before the first)
  int64_t play_ = 0;      // index of the current play
};

}  // namespace rc
