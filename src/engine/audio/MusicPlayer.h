#pragma once
// The music half of the sound output: plays one track at a time (looping from its loop point
// or once), and lets the track it replaces fade out over kFadeSeconds instead of cutting it.
// The volume, by contrast, changes at once (a switched-off music switch is silence now).
//
// Play, Stop and the questions may come from any thread; Mix runs on the audio thread.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Pcm.h"

namespace rc {

class MusicPlayer {
 public:
  static constexpr double kFadeSeconds = 0.3;

  /// Starts `track` from its beginning; whatever played fades out. A null track is silence.
  void Play(std::shared_ptr<const Pcm> track, bool loop);
  /// Fades the current track out.
  void Stop();
  /// Silence at once, fades included (closing the output).
  void Clear();
  /// True while a track plays: a looping one until it is replaced or stopped, a one-shot one
  /// until its end. A track fading out no longer counts.
  bool IsPlaying() const;
  void SetVolume(float v);

  /// Adds `frames` frames of music into `out` (interleaved, `channels` 1 or 2, at the tracks'
  /// rate) and moves on by as much.
  void Mix(float* out, size_t frames, int channels);

 private:
  struct Deck {
    std::shared_ptr<const Pcm> track;
    size_t position = 0;  // frame
    bool loop = false;
    float level = 1.f;    // fade: 1 until it starts fading out, down to 0
    float step = 0.f;     // level lost per frame while fading
  };
  void FadeOutCurrent();
  // Mixes one deck; false once it has nothing more to play.
  static bool MixDeck(Deck& d, float* out, size_t frames, int channels, float volume);

  mutable std::mutex lock_;
  Deck current_;
  bool playing_ = false;
  std::vector<Deck> fading_;
  float volume_ = 1.f;
};

}  // namespace rc
