/*
 * Plays one clip through either the shared music player or an effect channel, and polls for its
 * end so that a non-looping player can remove its own object.
 */
#include "game/app/AudioHelper.h"

void AudioHelper::Play(const std::string& clip, bool loop, bool music) {
  clip_ = clip;
  loop_ = loop;
  music_ = music;
  if (!clip_.empty()) {
    if (music_)
      rc::Audio::PlayMusic(clip_, loop_);
    else
      handle_ = rc::Audio::PlayEffect(clip_, loop_);
  }
  // An empty clip counts as finished, so a non-looping player without sound still gets removed.
  if (!loop_) StartRoutine(DestroyWhenFinished());
}

bool AudioHelper::IsPlaying() const {
  if (clip_.empty() || stopped_) return false;
  if (music_) return rc::Audio::CurrentMusic() == clip_;
  return !rc::Audio::IsFinished(handle_);
}

void AudioHelper::SetVolume(float v) {
  volume_ = silenced_ ? 0.f : v;
  if (!music_ && !clip_.empty()) rc::Audio::SetEffectVolume(handle_, volume_);
}

void AudioHelper::Silence() {
  SetVolume(0.f);
  silenced_ = true;
}

void AudioHelper::Stop() {
  if (clip_.empty() || stopped_) return;
  if (music_) {
    // Another player may have changed the track since; stopping only our own clip leaves theirs
    // running.
    if (rc::Audio::CurrentMusic() == clip_) rc::Audio::StopMusic();
  } else {
    rc::Audio::StopEffect(handle_);
  }
  stopped_ = true;
}

rc::Routine AudioHelper::DestroyWhenFinished() {
  co_await rc::WaitUntil([this] { return !IsPlaying(); });
  rc::Scene::Destroy(&gameObject());
}
