#pragma once
// Renders sound recipes into clips: each layer and each sequenced note through oscillator,
// formants, filter, distortion and envelope, then the mix through gain, echo and a final stage
// that keeps every sample within full scale. Headless and deterministic: a recipe always gives
// the same samples. Looping sequences fold their tails (and echoes) round to the start.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class InstrumentRenderer;

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  /// The loudest sample a clip may hold after the final stage.
  static constexpr float kCeiling = 0.98f;

  /// Renders `recipe` (already checked by RecipeParser) into a new clip. Any thread; one Synth
  /// per thread, since it keeps scratch buffers between calls. With `instruments`, the voices
  /// that name a real instrument are played by it (the clip is then stereo); without, or when
  /// it fails, they play their oscillator stand-ins.
  Clip Render(const SoundRecipe& recipe, InstrumentRenderer* instruments = nullptr);
  /// A flag that, once set, makes Render stop early and return an empty clip (shutting down).
  void SetCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

 private:
  /// How one layer is played: its own sound, or a sequenced note's pitch, gate and loudness.
  struct Note {
    float frequency = 0.f;  ///< 0 = the layer's own pitch
    float gate = -1.f;      ///< seconds; negative = the layer's own envelope
    float velocity = 1.f;
    uint32_t seed = 1;
  };

  /// Renders one layer or note into scratch_, returns its sample count.
  size_t RenderLayer(const Layer& layer, const Note& note);
  /// Samples a layer lasts when its gate is `gate` seconds (negative: its own envelope's).
  static size_t NoteSamples(const Layer& layer, float gate);
  /// Samples over which a loop's end blends into its way back (Score::Ending::Head).
  static size_t SeamBlend(const Score& score);
  /// Samples the echo rings on after the dry sound (0 without an echo).
  static size_t EchoSamples(const Echo& echo);
  /// Adds scratch_ into `mix` at `offset`, growing it as needed.
  void MixIn(std::vector<float>& mix, size_t count, size_t offset);
  /// Adds the echo's repeats to `mix`, lengthening it by their tail.
  void ApplyEcho(const Echo& echo, std::vector<float>& mix);

  std::vector<float> scratch_, wet_;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace rc
