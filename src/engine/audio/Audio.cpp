#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/BackgroundRenderer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundFont.h"
#include "engine/core/Log.h"

namespace rc {

namespace {

struct AudioState {
  ClipLibrary library;
  std::unique_ptr<AudioDevice> device;
  float musicVolume = 1.f, effectsVolume = 1.f;
  double synthesisSeconds = 0.0;

  // Shared with the background renderer's thread.
  std::mutex lock;
  std::vector<std::shared_ptr<const Pcm>> clips;  // by clip index; empty until made
  std::vector<size_t> lateJob;                    // by clip index: its background job, or npos
  std::string music;       // the track asked for ("" = none)
  int musicIndex = -1;
  bool musicLoop = true;
  bool musicStarted = false;  // false while the track is still being made
  std::unique_ptr<BackgroundRenderer> renderer;
};

AudioState& State() {
  static AudioState state;
  return state;
}

constexpr size_t kNoJob = size_t(-1);

float Clamp01(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }  // NaN reads as 0

// The clip's index, or -1 after saying once that there is no such sound.
int Lookup(const std::string& name) {
  AudioState& s = State();
  if (!s.device) return -1;
  int index = s.library.IndexOf(name);
  if (index < 0) Log::WarnOnce("audio.unknown." + name, "audio: no sound named '" + name + "'; playing nothing");
  return index;
}

// A long piece stays in memory only while it is the music; the cache has it for next time.
// (The player keeps its own hold on a piece while it fades out.) Under the lock.
void DropLateMusic(AudioState& s) {
  if (s.musicIndex >= 0 && s.lateJob[size_t(s.musicIndex)] != kNoJob) s.clips[size_t(s.musicIndex)].reset();
}

// On the renderer's thread: a late clip is ready; start it if it is the music asked for.
void OnLateClip(int index, std::shared_ptr<const Pcm> clip) {
  AudioState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.musicIndex != index) return;  // asked for by an effect, or the music moved on
  s.clips[size_t(index)] = clip;
  if (!s.musicStarted && s.device) {
    spdlog::info("audio: {} is ready and starts", s.music);
    s.device->PlayMusic(std::move(clip), s.musicLoop);
    s.musicStarted = true;
  }
}

}  // namespace

bool Audio::Init(bool headless) {
  Shutdown();
  AudioState& s = State();
  s.library.LoadRecipes("sounds");
  for (const std::string& e : s.library.errors()) spdlog::error("audio: {}", e);
  const std::vector<SoundRecipe>& recipes = s.library.recipes();
  s.clips.assign(recipes.size(), nullptr);
  s.lateJob.assign(recipes.size(), kNoJob);

  std::string whyNot = "headless run";
  if (!headless) s.device = CreateMixerAudioDevice(whyNot);
  if (!s.device) {
    spdlog::info("audio: no sound output ({}); playing silently", whyNot);
    s.device = CreateNullAudioDevice();
  } else {
    auto begin = std::chrono::steady_clock::now();
    // The effects now (they are short); the long music in the background.
    s.library.SynthesiseAll(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), /*skipLate=*/true);
    std::vector<Clip> made = s.library.TakeClips();
    std::vector<const SoundRecipe*> late;
    std::vector<int> lateIndex;
    for (size_t i = 0; i < recipes.size(); ++i) {
      if (recipes[i].RendersLate()) {
        s.lateJob[i] = late.size();
        late.push_back(&recipes[i]);
        lateIndex.push_back(int(i));
        continue;
      }
      s.clips[i] = std::make_shared<const Pcm>(Pcm::FromClip(made[i]));
      s.device->AddClip(int(i), *s.clips[i]);
    }
    s.synthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    spdlog::info("audio: {} clips synthesised in {:.0f} ms; {} pieces of music made in the background",
                 recipes.size() - late.size(), s.synthesisSeconds * 1000.0, late.size());
    if (!late.empty()) {
      std::filesystem::path font = SoundFont::Find();
      spdlog::info("audio: music {}", font.empty() ? "on the oscillators (no General MIDI soundfont found)"
                                                    : "on instruments from " + font.string());
      s.renderer = std::make_unique<BackgroundRenderer>(
          std::move(late), font, RenderCache(),
          [lateIndex](size_t job, std::shared_ptr<const Pcm> clip) { OnLateClip(lateIndex[job], std::move(clip)); },
          /*firstChoice=*/1.0);
    }
  }
  s.device->SetMusicVolume(s.musicVolume);
  s.device->SetEffectsVolume(s.effectsVolume);
  return !s.device->IsNull();
}

void Audio::Shutdown() {
  AudioState& s = State();
  s.renderer.reset();  // its thread ends before what it hands clips to
  s.device.reset();
  s.library = ClipLibrary();
  s.clips.clear();
  s.lateJob.clear();
  s.music.clear();
  s.musicIndex = -1;
  s.musicStarted = false;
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
  std::lock_guard<std::mutex> g(s.lock);
  std::shared_ptr<const Pcm> clip = s.clips[size_t(index)];
  if (s.musicIndex != index) DropLateMusic(s);
  s.music = name;
  s.musicIndex = index;
  s.musicLoop = loop;
  if (clip || s.device->IsNull()) {
    s.clips[size_t(index)] = clip;
    s.device->PlayMusic(std::move(clip), loop);
    s.musicStarted = true;
  } else {
    // On disk or still being made: the old track fades out and this one starts as soon as
    // it is read (milliseconds) or rendered.
    s.device->StopMusic();
    s.musicStarted = false;
    if (s.renderer && s.lateJob[size_t(index)] != kNoJob) s.renderer->Request(s.lateJob[size_t(index)]);
  }
}

void Audio::StopMusic() {
  AudioState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.device) s.device->StopMusic();
  DropLateMusic(s);
  s.music.clear();
  s.musicIndex = -1;
  s.musicStarted = false;
}

const std::string& Audio::CurrentMusic() {
  AudioState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.music.empty() && s.musicStarted && (!s.device || !s.device->IsMusicPlaying())) {
    DropLateMusic(s);
    s.music.clear();
    s.musicIndex = -1;
  }
  return s.music;
}

bool Audio::IsMusicWaiting() {
  AudioState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return !s.music.empty() && !s.musicStarted;
}

EffectHandle Audio::PlayEffect(const std::string& name, bool loop) {
  AudioState& s = State();
  int index = Lookup(name);
  if (index < 0) return {};
  if (!s.device->HasClip(index)) {
    // A clip made in the background joins the effect players once it is ready.
    std::shared_ptr<const Pcm> clip;
    {
      std::lock_guard<std::mutex> g(s.lock);
      clip = s.clips[size_t(index)];
    }
    if (!clip) {
      // Long music is kept on disk and only the current track in memory: not an effect.
      spdlog::debug("audio: '{}' is long music, not in memory; not played as an effect", name);
      return {};
    }
    s.device->AddClip(index, *clip);
  }
  return s.device->PlayEffect(index, loop);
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

void Audio::WaitForMusic() {
  if (State().renderer) State().renderer->WaitAll();
}

}  // namespace rc
