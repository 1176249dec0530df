// MixerAudioDevice: plays clips through SDL_mixer. The mixer's channels are the pool of effect
// players, the oldest of which gives way when all are busy; the music is mixed in by the
// engine's own MusicPlayer through SDL_mixer's music hook (loop points and fades are its own).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace rc {

namespace {

constexpr int kEffectChannels = 32;
constexpr int kEffectGroup = 1;

int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class MixerAudioDevice final : public AudioDevice {
 public:
  bool Open(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      whyNot = SDL_GetError();
      return false;
    }
    subsystem_ = true;
    // No changes allowed: SDL converts to whatever the hardware wants, so clips are made once
    // in this one format.
    if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
      whyNot = Mix_GetError();
      return false;
    }
    open_ = true;
    int channels = 0;
    if (Mix_QuerySpec(&frequency_, &format_, &channels) == 0) {
      whyNot = Mix_GetError();
      return false;
    }
    channels_ = channels;
    if (frequency_ != Synth::kSampleRate || (format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS) ||
        (channels_ != 1 && channels_ != 2)) {
      whyNot = "the output opened in an unexpected format";
      return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_GroupChannels(0, kEffectChannels - 1, kEffectGroup);
    generation_.assign(kEffectChannels, 0);
    ownVolume_.assign(kEffectChannels, 1.f);
    startOrder_.assign(kEffectChannels, 0);
    Mix_HookMusic(&MixerAudioDevice::MixMusic, this);
    hooked_ = true;
    spdlog::info("audio: {} Hz, {} channel(s), {}, driver {}", frequency_, channels_,
                 format_ == AUDIO_F32SYS ? "float" : "16-bit", SDL_GetCurrentAudioDriver());
    return true;
  }

  ~MixerAudioDevice() override {
    if (hooked_) Mix_HookMusic(nullptr, nullptr);  // waits for a running callback to end
    if (open_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();  // the mixing thread is gone after this, so the buffers can go
    }
    for (Sample& s : samples_) Mix_FreeChunk(s.chunk);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsNull() const override { return false; }

  void AddClip(int index, const Pcm& clip) override {
    if (index < 0) return;
    if (size_t(index) >= samples_.size()) samples_.resize(size_t(index) + 1);
    Sample& s = samples_[size_t(index)];
    if (s.chunk) return;  // a clip never changes once added
    const size_t frames = clip.Frames();
    const size_t bytesPerValue = format_ == AUDIO_F32SYS ? 4 : 2;
    s.bytes.resize(std::max<size_t>(1, frames) * channels_ * bytesPerValue, 0);
    uint8_t* out = s.bytes.data();
    for (size_t f = 0; f < frames; ++f) {
      const int16_t* in = clip.samples.data() + f * size_t(clip.channels);
      for (int c = 0; c < channels_; ++c) {
        int16_t i = clip.channels == 2 && channels_ == 2 ? in[c] : clip.channels == 2 ? int16_t((in[0] + in[1]) / 2) : in[0];
        if (format_ == AUDIO_F32SYS) {
          float v = float(i) / 32768.f;
          std::memcpy(out, &v, 4);
        } else {
          std::memcpy(out, &i, 2);
        }
        out += bytesPerValue;
      }
    }
    s.chunk = Mix_QuickLoad_RAW(s.bytes.data(), Uint32(s.bytes.size()));
  }

  bool HasClip(int index) const override { return ChunkAt(index) != nullptr; }

  void PlayMusic(std::shared_ptr<const Pcm> track, bool loop) override { music_.Play(std::move(track), loop); }
  void StopMusic() override { music_.Stop(); }
  bool IsMusicPlaying() const override { return music_.IsPlaying(); }

  EffectHandle PlayEffect(int index, bool loop) override {
    Mix_Chunk* chunk = ChunkAt(index);
    if (!chunk) return {};
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
      // Every player is busy: the newest sound matters more than the oldest. (SDL_mixer's own
      // choice of the oldest only sees milliseconds, and a burst starts within one.)
      channel = 0;
      for (int c = 1; c < kEffectChannels; ++c)
        if (startOrder_[c] < startOrder_[channel]) channel = c;
      Mix_HaltChannel(channel);
    }
    ownVolume_[channel] = 1.f;
    Mix_Volume(channel, MixVolume(effectsVolume_));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      Log::WarnOnce("audio.effect", std::string("audio: an effect could not start: ") + Mix_GetError());
      return {};
    }
    startOrder_[channel] = ++starts_;
    return {channel, ++generation_[channel]};
  }

  void StopEffect(EffectHandle h) override {
    if (Owns(h)) Mix_HaltChannel(h.channel);
  }

  bool IsFinished(EffectHandle h) const override { return !Owns(h) || Mix_Playing(h.channel) == 0; }

  void SetMusicVolume(float v) override { music_.SetVolume(v); }

  void SetEffectsVolume(float v) override {
    effectsVolume_ = v;
    for (int c = 0; c < kEffectChannels; ++c) Mix_Volume(c, MixVolume(effectsVolume_ * ownVolume_[c]));
  }

  void SetEffectVolume(EffectHandle h, float v) override {
    if (!Owns(h)) return;
    ownVolume_[h.channel] = v;
    Mix_Volume(h.channel, MixVolume(effectsVolume_ * v));
  }

 private:
  struct Sample {
    std::vector<uint8_t> bytes;  // SDL_mixer reads these while the clip plays
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkAt(int index) const {
    return index >= 0 && size_t(index) < samples_.size() ? samples_[index].chunk : nullptr;
  }
  // A handle owns its channel until a later effect takes that channel over.
  bool Owns(EffectHandle h) const {
    return h.channel >= 0 && h.channel < kEffectChannels && h.generation != 0 && generation_[h.channel] == h.generation;
  }

  // The music hook, on the audio thread: the stream arrives silent, the effects go on top.
  static void SDLCALL MixMusic(void* self, Uint8* stream, int length) {
    auto* d = static_cast<MixerAudioDevice*>(self);
    const size_t bytesPerValue = d->format_ == AUDIO_F32SYS ? 4 : 2;
    const size_t values = size_t(length) / bytesPerValue;
    if (d->mixBuffer_.size() < values) d->mixBuffer_.resize(values);
    std::fill(d->mixBuffer_.begin(), d->mixBuffer_.begin() + long(values), 0.f);
    d->music_.Mix(d->mixBuffer_.data(), values / size_t(d->channels_), d->channels_);
    for (size_t i = 0; i < values; ++i) {
      const float v = d->mixBuffer_[i];
      if (d->format_ == AUDIO_F32SYS) {
        float sum;
        std::memcpy(&sum, stream + 4 * i, 4);
        sum += v;
        std::memcpy(stream + 4 * i, &sum, 4);
      } else {
        int16_t was;
        std::memcpy(&was, stream + 2 * i, 2);
        const int16_t now = int16_t(std::clamp(std::lround(was + v * 32767.f), -32768L, 32767L));
        std::memcpy(stream + 2 * i, &now, 2);
      }
    }
  }

  bool subsystem_ = false, open_ = false, hooked_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::vector<Sample> samples_;
  std::vector<uint32_t> generation_;
  std::vector<float> ownVolume_;
  std::vector<uint64_t> startOrder_;  // when each player last started, counted in starts
  uint64_t starts_ = 0;
  float effectsVolume_ = 1.f;
  MusicPlayer music_;
  std::vector<float> mixBuffer_;  // the audio thread's own
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudioDevice(std::string& whyNot) {
  auto device = std::make_unique<MixerAudioDevice>();
  if (!device->Open(whyNot)) return nullptr;
  return device;
}

}  // namespace rc
