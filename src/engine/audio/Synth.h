#pragma once
// Renders sound recipes into clips: each layer and each sequenced note through oscillator,
// formants, filter, distortion and envelope, then the mix through gain, echo and a final stage
// that keeps every sample within full scale. Headless and deterministic: a recipe always gives
// the same samples. Looping sequences fold their tails (and echoes) round to the start.
#include <cstdint>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  /// The loudest sample a clip may hold after the final stage.
  static constexpr float kCeiling = 0.98f;

  /// Renders `recipe` (already checked by RecipeParser) into a new clip. Any thread; one Synth
  /// per thread, since it keeps scratch buffers between calls.
  Clip Render(const SoundRecipe& recipe);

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
  /// Adds scratch_ into mix_ at `offset`, wrapping round a loop of `loopLength` samples (0: no loop).
  void MixIn(size_t count, size_t offset, size_t loopLength);
  void ApplyEcho(const Echo& echo, size_t loopLength);

  std::vector<float> scratch_, mix_, wet_;
};

}  // namespace rc
