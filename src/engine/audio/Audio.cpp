#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace rc {

namespace {

struct AudioState {
  ClipLibrary library;
  std::unique_ptr<AudioDevice> device;
  std::string music;
  float musicVolume = 1.f, effectsVolume = 1.f;
  double synthesisSeconds = 0.0;
};

AudioState& State() {
  static AudioState state;
  return state;
}

float Clamp01(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }  // NaN reads as 0

// The clip's index, or -1 after saying once that there is no such sound.
int Lookup(const std::string& name) {
  AudioState& s = State();
  if (!s.device) return -1;
  int index = s.library.IndexOf(name);
  if (index < 0) Log::WarnOnce("audio.unknown." + name, "audio: no sound named '" + name + "'; playing nothing");
  return index;
}

}  // namespace

bool Audio::Init(bool headless) {
  Shutdown();
  AudioState& s = State();
  s.library.LoadRecipes("sounds");
  for (const std::string& e : s.library.errors()) spdlog::error("audio: {}", e);

  std::string whyNot = "headless run";
  if (!headless) s.device = CreateMixerAudioDevice(whyNot);
  if (!s.device) {
    spdlog::info("audio: no sound output ({}); playing silently", whyNot);
    s.device = CreateNullAudioDevice();
  } else {
    auto begin = std::chrono::steady_clock::now();
    s.library.SynthesiseAll(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    // The device keeps its own copy in its own format; the float samples can go.
    for (const Clip& clip : s.library.TakeClips()) s.device->AddClip(clip);
    s.synthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    spdlog::info("audio: {} clips synthesised in {:.0f} ms", s.library.recipes().size(), s.synthesisSeconds * 1000.0);
  }
  s.device->SetMusicVolume(s.musicVolume);
  s.device->SetEffectsVolume(s.effectsVolume);
  return !s.device->IsNull();
}

void Audio::Shutdown() {
  AudioState& s = State();
  s.device.reset();
  s.library = ClipLibrary();
  s.music.clear();
  s.synthesisSeconds = 0.0;
}

void Audio::PlayMusic(const std::string& name, bool loop) {
  AudioState& s = State();
  if (!s.device) return;
  int index = Lookup(name);
  if (index < 0) {
    StopMusic();
    return;
  }
  s.device->PlayMusic(index, loop);
  s.music = name;
}

void Audio::StopMusic() {
  AudioState& s = State();
  if (s.device) s.device->StopMusic();
  s.music.clear();
}

const std::string& Audio::CurrentMusic() {
  AudioState& s = State();
  if (!s.music.empty() && (!s.device || !s.device->IsMusicPlaying())) s.music.clear();
  return s.music;
}

EffectHandle Audio::PlayEffect(const std::string& name, bool loop) {
  int index = Lookup(name);
  if (index < 0) return {};
  return State().device->PlayEffect(index, loop);
}

void Audio::StopEffect(EffectHandle handle) {
  if (State().device) State().device->StopEffect(handle);
}

bool Audio::IsFinished(EffectHandle handle) {
  return !State().device || State().device->IsFinished(handle);
}

void Audio::SetEffectVolume(EffectHandle handle, float v) {
  if (State().device) State().device->SetEffectVolume(handle, Clamp01(v));
}

void Audio::SetMusicVolume(float v) {
  AudioState& s = State();
  s.musicVolume = Clamp01(v);
  if (s.device) s.device->SetMusicVolume(s.musicVolume);
}

void Audio::SetEffectsVolume(float v) {
  AudioState& s = State();
  s.effectsVolume = Clamp01(v);
  if (s.device) s.device->SetEffectsVolume(s.effectsVolume);
}

bool Audio::HasClip(const std::string& name) { return State().library.IndexOf(name) >= 0; }

std::vector<std::string> Audio::ClipNames() { return State().library.Names(); }

std::vector<std::string> Audio::LoadErrors() { return State().library.errors(); }

double Audio::SynthesisSeconds() { return State().synthesisSeconds; }

}  // namespace rc
