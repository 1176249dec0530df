#pragma once
// What Audio needs from a sound output: one music player and a pool of effect players that
// play clips by index. The SDL_mixer device makes sound; the null device only keeps the books.
// Main thread only, except the music calls, which the background renderer may also make.
#include <memory>
#include <string>

#include "engine/audio/EffectHandle.h"
#include "engine/audio/Pcm.h"

namespace rc {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsNull() const = 0;
  /// Takes a copy of clip `index` in the device's own format, for playing as an effect.
  virtual void AddClip(int index, const Pcm& clip) = 0;
  virtual bool HasClip(int index) const = 0;
  /// Replaces the current music with `track` from its start; the old track fades out. Any thread.
  virtual void PlayMusic(std::shared_ptr<const Pcm> track, bool loop) = 0;
  /// Fades the music out. Any thread.
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual EffectHandle PlayEffect(int index, bool loop) = 0;
  virtual void StopEffect(EffectHandle handle) = 0;
  virtual bool IsFinished(EffectHandle handle) const = 0;
  /// Volumes from 0 (silent) to 1 (as synthesised); they apply at once.
  virtual void SetMusicVolume(float v) = 0;
  virtual void SetEffectsVolume(float v) = 0;
  /// Loudness of one effect on top of the effects volume.
  virtual void SetEffectVolume(EffectHandle handle, float v) = 0;
};

/// A device that plays nothing: effects are finished as soon as they start, a looping track
/// plays until stopped and a one-shot track ends at once.
std::unique_ptr<AudioDevice> CreateNullAudioDevice();
/// The SDL_mixer device, or nullptr (with `whyNot` set) when no audio output can be opened.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice(std::string& whyNot);

}  // namespace rc
