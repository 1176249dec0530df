#pragma once
// A synthesised sound ready to play: mono samples at the synthesiser's rate, in [-1, 1].
// The audio device converts it once to its own format; the samples stay for tests and tools.
#include <string>
#include <vector>

namespace rc {

struct Clip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  /// Made to repeat: its last sample runs on into its first without a seam.
  bool loops = false;
  /// Factor the final stage scaled the mix by to keep it under full scale (1 = untouched).
  float limiterGain = 1.f;

  double Seconds() const { return double(samples.size()) / sampleRate; }
};

}  // namespace rc
