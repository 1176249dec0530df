#pragma once
// Plays the voices of a score that name a real instrument (the General MIDI ones), in stereo.
// The synthesiser asks one for those voices and plays the others on its oscillators; without
// one every voice is played on the oscillators.
#include <atomic>
#include <string>
#include <vector>

#include "engine/audio/Score.h"

namespace rc {

class InstrumentRenderer {
 public:
  virtual ~InstrumentRenderer() = default;
  /// Longest a note may still sound after its written end (its release and the hall's tail).
  virtual double TailSeconds() const = 0;
  /// Names what the instruments sound like (the soundfont), for keys of rendered copies.
  virtual std::string Identity() const = 0;
  /// Adds the instrument voices of `score` into `left` and `right` (grown as needed) at
  /// `sampleRate`. Returns false when it could not (the voices are then left out) or when
  /// `cancel` was set.
  virtual bool Render(const Score& score, int sampleRate, std::vector<float>& left, std::vector<float>& right,
                      const std::atomic<bool>* cancel) = 0;
};

}  // namespace rc
