// Start-up cost of the game's sounds: reading the recipes and synthesising every clip.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

namespace {

rc::ClipLibrary& Recipes() {
  static rc::ClipLibrary library = [] {
    rc::ClipLibrary l;
    l.LoadRecipes("sounds");
    return l;
  }();
  return library;
}

void BM_AudioLoadRecipes(benchmark::State& state) {
  for (auto _ : state) {
    rc::ClipLibrary library;
    benchmark::DoNotOptimize(library.LoadRecipes("sounds"));
  }
}
BENCHMARK(BM_AudioLoadRecipes)->Unit(benchmark::kMillisecond);

// Every shipped clip on N threads: what Audio::Init spends before the first sound can play.
void BM_AudioSynthesiseAll(benchmark::State& state) {
  rc::ClipLibrary& library = Recipes();
  double seconds = 0.0;
  for (auto _ : state) {
    library.SynthesiseAll(unsigned(state.range(0)));
    seconds = 0.0;
    for (const rc::Clip& c : library.clips()) seconds += c.Seconds();
    benchmark::DoNotOptimize(library.clips().data());
  }
  state.counters["clips"] = double(library.clips().size());
  state.counters["sound_s"] = seconds;
}
BENCHMARK(BM_AudioSynthesiseAll)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest clip alone: the floor of the parallel start-up.
void BM_AudioSynthesiseLongestClip(benchmark::State& state) {
  const rc::ClipLibrary& library = Recipes();
  int index = library.IndexOf("music_background");
  if (index < 0) {
    state.SkipWithError("music_background is missing");
    return;
  }
  rc::Synth synth;
  for (auto _ : state) benchmark::DoNotOptimize(synth.Render(library.recipes()[size_t(index)]).samples.data());
}
BENCHMARK(BM_AudioSynthesiseLongestClip)->Unit(benchmark::kMillisecond);

// A burst of effects on the null device, as a busy battle frame asks for them.
void BM_AudioPlayEffectNullDevice(benchmark::State& state) {
  rc::Audio::Init(true);
  for (auto _ : state) {
    rc::EffectHandle h = rc::Audio::PlayEffect("archer_fire");
    benchmark::DoNotOptimize(rc::Audio::IsFinished(h));
  }
  rc::Audio::Shutdown();
}
BENCHMARK(BM_AudioPlayEffectNullDevice);

}  // namespace
