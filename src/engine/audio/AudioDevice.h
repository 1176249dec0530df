#pragma once
// What Audio needs from a sound output: one music player and a pool of effect players that
// play clips by index. The SDL_mixer device makes sound; the null device only keeps the books.
// Main thread only.
#include <memory>
#include <string>

#include "engine/audio/Clip.h"
#include "engine/audio/EffectHandle.h"

namespace rc {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsNull() const = 0;
  /// Takes a copy of the clip in the device's own format; clips are numbered in the order added.
  virtual void AddClip(const Clip& clip) = 0;
  /// Replaces the current music with clip `index` from its start.
  virtual void PlayMusic(int index, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual EffectHandle PlayEffect(int index, bool loop) = 0;
  virtual void StopEffect(EffectHandle handle) = 0;
  virtual bool IsFinished(EffectHandle handle) const = 0;
  /// Volumes from 0 (silent) to 1 (as synthesised).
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
