// NullAudioDevice: stands in when there is no sound output (headless runs, tests, a machine
// without audio). It plays nothing but answers like a device whose sounds end at once.
#include "engine/audio/AudioDevice.h"

namespace rc {

namespace {

class NullAudioDevice final : public AudioDevice {
 public:
  bool IsNull() const override { return true; }
  void AddClip(int, const Pcm&) override {}
  bool HasClip(int) const override { return true; }
  // Only a looping track has no end of its own; a one-shot one is over as soon as it starts.
  void PlayMusic(std::shared_ptr<const Pcm>, bool loop) override { musicPlaying_ = loop; }
  void StopMusic() override { musicPlaying_ = false; }
  bool IsMusicPlaying() const override { return musicPlaying_; }
  EffectHandle PlayEffect(int, bool) override { return {}; }
  void StopEffect(EffectHandle) override {}
  bool IsFinished(EffectHandle) const override { return true; }
  void SetMusicVolume(float) override {}
  void SetEffectsVolume(float) override {}
  void SetEffectVolume(EffectHandle, float) override {}

 private:
  bool musicPlaying_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace rc
