#pragma once
// Plays the instrument voices of a score through FluidSynth with a General MIDI soundfont:
// each voice on a MIDI channel of its own (its program or a drum-kit sound, its level, pan and
// sends to the hall and the chorus), notes placed to the sample, rendered offline in stereo.
// The only code that knows FluidSynth. One renderer per thread; the soundfont is loaded at the
// first render and kept until the renderer goes.
#include <filesystem>
#include <memory>

#include "engine/audio/InstrumentRenderer.h"

namespace rc {

class FluidRenderer final : public InstrumentRenderer {
 public:
  explicit FluidRenderer(std::filesystem::path soundFont);
  ~FluidRenderer() override;

  double TailSeconds() const override { return 3.0; }
  std::string Identity() const override;
  bool Render(const Score& score, int sampleRate, std::vector<float>& left, std::vector<float>& right,
              const std::atomic<bool>* cancel) override;
  /// Lets the soundfont go (a full General MIDI set is large); the next render loads it again.
  void Release();

 private:
  struct Engine;
  bool Open(int sampleRate);

  std::filesystem::path soundFont_;
  std::unique_ptr<Engine> engine_;
  bool failed_ = false;
};

}  // namespace rc
