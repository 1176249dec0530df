#pragma once
// A rendered sound ready to play: samples at the synthesiser's rate, in [-1, 1], mono or (for
// music on real instruments) stereo with the channels interleaved. The audio device converts it
// once to its own format; the samples stay for tests and tools.
#include <cstddef>
#include <string>
#include <vector>

namespace rc {

struct Clip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
  /// Made to repeat: after its last frame it goes on from `loopStart` without a seam.
  bool loops = false;
  /// Frame a loop goes back to (0 unless the piece has an intro that plays once).
  size_t loopStart = 0;
  /// Factor the final stage scaled the mix by to keep it under full scale (1 = untouched).
  float limiterGain = 1.f;

  size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  double Seconds() const { return double(Frames()) / sampleRate; }
};

}  // namespace rc
