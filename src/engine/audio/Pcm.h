#pragma once
// A rendered clip as the player keeps it: 16-bit samples, mono or stereo interleaved, with its
// loop. Half the size of the float clip it is made from; long music is kept in this form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"

namespace rc {

struct Pcm {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;
  bool loops = false;
  size_t loopStart = 0;  ///< frame the loop goes back to

  size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  double Seconds() const { return double(Frames()) / sampleRate; }

  static Pcm FromClip(const Clip& clip) {
    Pcm p;
    p.name = clip.name;
    p.sampleRate = clip.sampleRate;
    p.channels = clip.channels;
    p.loops = clip.loops;
    p.loopStart = clip.loopStart;
    p.samples.resize(clip.samples.size());
    for (size_t i = 0; i < clip.samples.size(); ++i)
      p.samples[i] = int16_t(std::lround(std::clamp(clip.samples[i], -1.f, 1.f) * 32767.f));
    return p;
  }
};

}  // namespace rc
