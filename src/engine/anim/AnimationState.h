#pragma once
// Which animations one skeleton plays and where each is in time: a few tracks, each playing one
// animation once or looping with its own clock and time scale. Track 0 is the base; higher
// tracks are applied over it and override the bones they key. Advancing reports events and
// completions to a listener, in time order. No allocation after construction.
#include <array>
#include <cstdint>

#include "engine/anim/Animation.h"

namespace rc {

class SkeletonPose;

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;
  static constexpr int kMaxQueued = 4;  ///< animations waiting behind the current one, per track

  /// Told about events and completions while Update runs. It may call any function of the state
  /// (set, queue or clear animations); an animation replaced or cleared this way reports nothing
  /// more, and a newly set one starts from time 0 at the next Update.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnAnimationEvent(int /*track*/, const Animation&, const AnimationEvent&) {}
    /// After the last event of a cycle: every cycle of a looped animation, once for the others.
    virtual void OnAnimationComplete(int /*track*/, const Animation&) {}
  };

  /// Multiplies every track's advance (0 freezes them; negative counts as 0).
  float timeScale = 1.f;

  /// Plays `animation` (owned by skeleton data that outlives this state) on `track` from time 0,
  /// dropping what the track played or had queued. False (and nothing changes) for a track out of
  /// 0..kMaxTracks-1 or a null animation.
  bool SetAnimation(int track, const Animation* animation, bool loop);
  /// Plays `animation` after the track's current one completes (the end of a once-played one, the
  /// end of the current cycle of a looped one); at once when the track is empty or its animation
  /// has already finished. False when the track is out of range or its queue is full.
  bool AddAnimation(int track, const Animation* animation, bool loop);
  /// Stops a track (and its queue); the bones it keyed return to the lower tracks or the rest pose.
  void ClearTrack(int track);
  void ClearTracks();

  /// The animation on `track`, or nullptr. A once-played animation stays current after it ends,
  /// holding its last pose, until replaced or cleared.
  const Animation* GetCurrent(int track) const;
  /// Seconds into the current cycle of the track's animation (0 when empty).
  float GetTrackTime(int track) const;
  bool IsLooping(int track) const;
  /// True once a once-played animation has reached its end.
  bool IsComplete(int track) const;
  void SetTrackTimeScale(int track, float scale);
  float GetTrackTimeScale(int track) const;

  /// Advances every track by `seconds` times the time scales, reporting events passed and
  /// completions to `listener` in time order (with a long step, every loop cycle is reported).
  /// Returns true when any track moved or changed. Must not be called from inside the listener.
  bool Update(float seconds, Listener& listener);
  /// Writes the pose of every track, track 0 first, over `pose` (which should be at rest).
  void Apply(SkeletonPose& pose) const;

 private:
  struct Queued {
    const Animation* animation = nullptr;
    bool loop = false;
  };
  struct Track {
    const Animation* animation = nullptr;
    bool loop = false;
    bool complete = false;
    float time = 0.f;
    float timeScale = 1.f;
    uint32_t serial = 0;  ///< grows whenever the track's animation is set or cleared
    std::array<Queued, kMaxQueued> queue{};
    int queued = 0;
  };
  static bool ValidTrack(int track) { return track >= 0 && track < kMaxTracks; }
  void Start(Track& t, const Animation* animation, bool loop);
  /// Fires the events with time in [from, to) (or [from, to] when `closed`); false when the track
  /// was changed by a callback.
  bool FireEvents(int index, float from, float to, bool closed, Listener& listener);
  /// Reports a completion and starts the next queued animation; false when a callback changed
  /// the track (or the queue started a new animation), so the caller stops.
  bool Complete(int index, Listener& listener);
  void Advance(int index, float seconds, Listener& listener);

  std::array<Track, kMaxTracks> tracks_{};
  bool updating_ = false;
};

}  // namespace rc
