/*
 * Mixes one current deck and a short list of fading ones into a float buffer, adding to what is
 * already there. Play, Stop and Clear only change this state under the lock; Mix, under the same
 * lock, moves positions and fades forward and drops finished decks. A replaced track thus passes
 * from the current deck to the fading list, and leaves it once its level reaches 0 or its samples
 * run out.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>

namespace rc {

// The caller must already hold lock_.
void MusicPlayer::FadeOutCurrent() {
  if (!playing_) return;
  playing_ = false;
  if (!current_.track) return;
  Deck d = std::move(current_);
  // At 44100 Hz the step is 1 / 13230, so level 1 reaches 0 after about 13230 frames.
  d.step = float(1.0 / (kFadeSeconds * d.track->sampleRate));
  // Only a couple of tracks ever fade at once; a flurry of changes drops the oldest.
  if (fading_.size() >= 3) fading_.erase(fading_.begin());
  fading_.push_back(std::move(d));
  current_ = Deck{};
}

void MusicPlayer::Play(std::shared_ptr<const Pcm> track, bool loop) {
  std::lock_guard<std::mutex> g(lock_);
  FadeOutCurrent();
  current_ = Deck{};
  current_.track = std::move(track);
  current_.loop = loop;
  playing_ = true;
  if (current_.track && current_.track->Frames() == 0) playing_ = loop;
}

void MusicPlayer::Stop() {
  std::lock_guard<std::mutex> g(lock_);
  FadeOutCurrent();
}

void MusicPlayer::Clear() {
  std::lock_guard<std::mutex> g(lock_);
  current_ = Deck{};
  playing_ = false;
  fading_.clear();
}

bool MusicPlayer::IsPlaying() const {
  std::lock_guard<std::mutex> g(lock_);
  return playing_;
}

void MusicPlayer::SetVolume(float v) {
  std::lock_guard<std::mutex> g(lock_);
  volume_ = std::clamp(v, 0.f, 1.f);
}

bool MusicPlayer::MixDeck(Deck& d, float* out, size_t frames, int channels, float volume) {
  const Pcm* t = d.track.get();
  // With no frames to read, a looping deck counts as going on until it has a fade step; then it is
  // dropped.
  if (!t || t->Frames() == 0) return d.loop && d.step == 0.f;
  const size_t length = t->Frames();
  // The clamp keeps a wrapped position inside the track.
  const size_t loopStart = t->loops ? std::min(t->loopStart, length - 1) : 0;
  constexpr float kScale = 1.f / 32768.f;
  for (size_t i = 0; i < frames; ++i) {
    if (d.position >= length) {
      if (!d.loop) return false;
      d.position = loopStart;
    }
    const float gain = volume * d.level * kScale;
    const int16_t* s = t->samples.data() + d.position * size_t(t->channels);
    if (channels == 2) {
      const float l = s[0], r = t->channels == 2 ? s[1] : s[0];
      out[2 * i] += l * gain;
      out[2 * i + 1] += r * gain;
    } else {
      out[i] += (t->channels == 2 ? 0.5f * (float(s[0]) + float(s[1])) : float(s[0])) * gain;
    }
    ++d.position;
    if (d.step > 0.f) {
      d.level -= d.step;
      if (d.level <= 0.f) return false;
    }
  }
  return true;
}

void MusicPlayer::Mix(float* out, size_t frames, int channels) {
  std::lock_guard<std::mutex> g(lock_);
  if (playing_ && !MixDeck(current_, out, frames, channels, volume_)) {
    playing_ = current_.loop && !current_.track;  // a null looping track is silence that goes on
    if (!playing_) current_ = Deck{};
  }
  std::erase_if(fading_, [&](Deck& d) { return !MixDeck(d, out, frames, channels, volume_); });
}

}  // namespace rc
