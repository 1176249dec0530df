/*
 * Runs the clocks of a skeleton's animation tracks and reports what they pass. Update scales the
 * step and hands it to Advance track by track; Advance moves the time, has FireEvents report the
 * events in the span, and calls Complete at the end of a cycle, which may start a queued
 * animation. Listener callbacks can change tracks in the middle of this, so Start and ClearTrack
 * raise the track's serial, and a serial that moved during a callback ends the work on that track.
 * Apply is separate and only reads the current times.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonPose.h"
#include "engine/core/Log.h"

namespace rc {

namespace {
// A very long step over a very short loop would otherwise report thousands of cycles; past this
// many in one update the rest of the step is skipped silently (the pose still lands correctly).
constexpr int kMaxCyclesPerUpdate = 1000;
}  // namespace

// Leaves the queue and the track's time scale alone, so a scale set earlier also governs later
// animations. The serial rises even when the same animation restarts.
void AnimationState::Start(Track& t, const Animation* animation, bool loop) {
  t.animation = animation;
  t.loop = loop;
  t.complete = false;
  t.time = 0.f;
  ++t.serial;
}

bool AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
  if (!ValidTrack(track) || !animation) return false;
  Track& t = tracks_[size_t(track)];
  t.queued = 0;
  Start(t, animation, loop);
  return true;
}

bool AnimationState::AddAnimation(int track, const Animation* animation, bool loop) {
  if (!ValidTrack(track) || !animation) return false;
  Track& t = tracks_[size_t(track)];
  // A finished track that still has a queue is met inside its completion callback; the new
  // animation then lines up behind the waiting ones.
  if (!t.animation || (t.complete && t.queued == 0)) {
    Start(t, animation, loop);
    return true;
  }
  if (t.queued >= kMaxQueued) return false;
  t.queue[size_t(t.queued++)] = {animation, loop};
  return true;
}

void AnimationState::ClearTrack(int track) {
  if (!ValidTrack(track)) return;
  Track& t = tracks_[size_t(track)];
  t.animation = nullptr;
  t.queued = 0;
  t.complete = false;
  t.time = 0.f;
  ++t.serial;
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < kMaxTracks; ++i) ClearTrack(i);
}

const Animation* AnimationState::GetCurrent(int track) const {
  return ValidTrack(track) ? tracks_[size_t(track)].animation : nullptr;
}
float AnimationState::GetTrackTime(int track) const { return ValidTrack(track) ? tracks_[size_t(track)].time : 0.f; }
bool AnimationState::IsLooping(int track) const { return ValidTrack(track) && tracks_[size_t(track)].loop; }
bool AnimationState::IsComplete(int track) const { return ValidTrack(track) && tracks_[size_t(track)].complete; }
void AnimationState::SetTrackTimeScale(int track, float scale) {
  if (ValidTrack(track)) tracks_[size_t(track)].timeScale = scale;
}
float AnimationState::GetTrackTimeScale(int track) const {
  return ValidTrack(track) ? tracks_[size_t(track)].timeScale : 1.f;
}

bool AnimationState::FireEvents(int index, float from, float to, bool closed, Listener& listener) {
  const Track& t = tracks_[size_t(index)];
  const Animation* anim = t.animation;
  const uint32_t serial = t.serial;
  // The half-open span reports an event on a step boundary once: a step from 0.38 to 0.4 leaves an
  // event at 0.4 to the next step, which starts there. The closed span serves the end of a cycle,
  // where no later step would pick the event up.
  auto it = std::lower_bound(anim->events.begin(), anim->events.end(), from,
                             [](const AnimationEvent& e, float time) { return e.time < time; });
  for (; it != anim->events.end(); ++it) {
    if (closed ? it->time > to : it->time >= to) break;
    listener.OnAnimationEvent(index, *anim, *it);
    if (tracks_[size_t(index)].serial != serial) return false;
  }
  return true;
}

bool AnimationState::Complete(int index, Listener& listener) {
  Track& t = tracks_[size_t(index)];
  const uint32_t serial = t.serial;
  listener.OnAnimationComplete(index, *t.animation);
  if (t.serial != serial) return false;
  if (t.queued == 0) return true;
  Queued next = t.queue[0];
  std::copy(t.queue.begin() + 1, t.queue.begin() + t.queued, t.queue.begin());
  --t.queued;
  // The new animation starts at 0, and returning false makes Advance drop what is left of the
  // step.
  Start(t, next.animation, next.loop);
  return false;
}

void AnimationState::Advance(int index, float seconds, Listener& listener) {
  Track& t = tracks_[size_t(index)];
  const float duration = t.animation->duration;
  if (!t.loop) {
    float from = t.time, to = from + seconds;
    if (to < duration) {
      t.time = to;
      FireEvents(index, from, to, false, listener);
      return;
    }
    // Set before the callbacks, so a listener that asks for the track time sees the end. Any
    // overshoot is dropped.
    t.time = duration;
    if (!FireEvents(index, from, duration, true, listener)) return;
    t.complete = true;
    Complete(index, listener);
    return;
  }
  if (duration <= 0.f) {
    // An empty loop has nothing to play; one cycle per update keeps its callbacks going.
    if (FireEvents(index, 0.f, 0.f, true, listener)) Complete(index, listener);
    return;
  }
  float from = t.time, remaining = seconds;
  // With a duration of 0.8, a time of 0.7 and a step of 1.0, the first pass uses 0.1 and the
  // second 0.8. That reports two completions and leaves the track at 0.1.
  for (int cycle = 0; from + remaining >= duration; ++cycle) {
    if (cycle == kMaxCyclesPerUpdate) {
      t.time = std::fmod(from + remaining, duration);
      return;
    }
    remaining -= duration - from;
    t.time = duration;
    if (!FireEvents(index, from, duration, true, listener)) return;
    if (!Complete(index, listener)) return;
    from = 0.f;
    t.time = 0.f;
  }
  t.time = from + remaining;
  FireEvents(index, from, t.time, false, listener);
}

bool AnimationState::Update(float seconds, Listener& listener) {
  if (updating_) {
    Log::WarnOnce("AnimationState.reentrant", "an animation state was advanced from inside its own callback; ignored");
    return false;
  }
  updating_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{updating_};
  // Tracks set or cleared by a callback during this update start at the next one.
  std::array<uint32_t, kMaxTracks> serials;
  // If a callback on track 0 replaces track 3, the serial no longer matches and the loop passes
  // over track 3, which stays at time 0.
  for (size_t i = 0; i < tracks_.size(); ++i) serials[i] = tracks_[i].serial;
  const float scale = std::max(timeScale, 0.f) * std::max(seconds, 0.f);
  bool moved = false;
  for (int i = 0; i < kMaxTracks; ++i) {
    Track& t = tracks_[size_t(i)];
    if (t.serial != serials[size_t(i)]) { moved = true; continue; }
    if (!t.animation || (t.complete && !t.loop)) continue;
    float d = scale * std::max(t.timeScale, 0.f);
    if (d <= 0.f) continue;
    moved = true;
    Advance(i, d, listener);
  }
  return moved;
}

void AnimationState::Apply(SkeletonPose& pose) const {
  // A finished track is still applied: its time stays at the duration, so its last pose holds.
  for (const Track& t : tracks_)
    if (t.animation) t.animation->Apply(pose, t.time);
}

}  // namespace rc
