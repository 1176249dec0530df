#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rc {

namespace {
// Frame times summed in double still land a hair short of round durations.
constexpr double kEpsilon = 1e-6;
}  // namespace

Tween::Tween(TweenId id, std::unique_ptr<TweenChannel> channel, float duration)
    : id_(id), channel_(std::move(channel)), duration_(duration > 0.f ? duration : 0.f) {}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetTarget(const GameObject* target) {
  target_ = owner_ = target ? target->GetHandle() : Handle{};
  return *this;
}

Tween& Tween::SetTarget(const Component* target) {
  target_ = target ? target->GetHandle() : Handle{};
  owner_ = target ? target->gameObject().GetHandle() : Handle{};
  return *this;
}

bool Tween::TargetAlive() const {
  if (target_.slot == 0) return true;
  Object* o = Object::Resolve(target_);
  return o && !o->IsDestroying();
}

bool Tween::Advance(double dt) {
  if (over_) return true;
  if (!TargetAlive()) {
    over_ = true;  // quietly: the setter may point into the dead object
    return true;
  }
  if (!begun_) {
    elapsed_ += dt;
    if (elapsed_ + kEpsilon < delay_) return false;
    elapsed_ = std::max(0.0, elapsed_ - delay_);
    begun_ = true;
    channel_->Begin();
  } else {
    if (dt <= 0.0) return false;  // paused: the value has not moved
    elapsed_ += dt;
  }
  if (duration_ <= 0.f) {
    if (loops_ >= 0) {
      Finish();
      return true;
    }
    ApplyAt(1.0, Backward(play_++));
    return false;
  }
  if (elapsed_ + kEpsilon >= duration_) {
    // A long frame may cover several plays; leftover time carries on so loops keep the beat.
    auto wraps = int64_t((elapsed_ + kEpsilon) / duration_);
    if (loops_ >= 0 && play_ + wraps >= loops_) {
      Finish();
      return true;
    }
    play_ += wraps;
    elapsed_ = std::max(0.0, elapsed_ - double(wraps) * duration_);
  }
  ApplyAt(elapsed_ / duration_, Backward(play_));
  return false;
}

void Tween::Kill(bool complete) {
  if (over_) return;
  if (complete && TargetAlive()) {
    if (!begun_) {
      begun_ = true;
      channel_->Begin();
    }
    Finish();
  }
  over_ = true;
}

void Tween::ApplyAt(double t, bool backward) {
  channel_->Apply(Easing::Evaluate(ease_, float(backward ? 1.0 - t : t)));
}

void Tween::Finish() {
  over_ = true;
  // Where the last play ends: a yoyo with an even number of plays comes back to the start.
  ApplyAt(1.0, loops_ >= 0 && Backward(loops_ - 1));
  if (onComplete_) {
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    fn();
  }
}

}  // namespace rc
