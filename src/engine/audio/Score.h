#pragma once
// A sequence written out note by note: every note of every voice at its sample in the piece,
// with the form's repeats, variations, fills and key changes already applied. The oscillators
// and the instruments both render from it, so they play the same music.
//
// How a looping piece repeats without a seam:
//  - without sections it is exactly its bars long, and what rings past the end is folded round
//    into the start (`Ending::Fold`);
//  - with sections (often an intro that plays once) the first notes of the loop are written
//    again after its end, `head` samples of them (`Ending::Head`): the clip then repeats from
//    `loopStart + head`, where it sounds exactly as it does after the last bar.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace rc {

struct ScoreNote {
  size_t start = 0;       ///< sample of the piece where it starts
  size_t length = 0;      ///< written length in samples, ties included
  float gate = -1.f;      ///< seconds the gate stays open; negative = a drum hit's own envelope
  float frequency = 0.f;  ///< 0 for drum hits
  float velocity = 1.f;
  uint32_t seed = 1;      ///< seed of the note's noise
};

class Score {
 public:
  enum class Ending { OneShot, Fold, Head };

  struct Voice {
    const SequenceVoice* voice = nullptr;
    std::vector<ScoreNote> notes;  ///< in the order written (not sorted by time)
  };

  /// Writes out `sequence` (which must outlive the score) at `sampleRate`.
  static Score Of(const Sequence& sequence, int sampleRate);

  /// For `Ending::Head`: writes the first `samples` of the loop again after its end, the
  /// way they sound when the piece comes round. Does nothing for the other endings.
  void AddHead(size_t samples);

  std::vector<Voice> voices;
  Ending ending = Ending::OneShot;
  size_t length = 0;     ///< samples of the written bars (intro and loop)
  size_t loopStart = 0;  ///< sample where the loop begins (the end of the intro)
  size_t head = 0;       ///< samples written again after `length` (Ending::Head)
};

}  // namespace rc
