/*
 * Checks a note name character by character and computes its pitch from its MIDI number.
 */
#include "engine/audio/NoteName.h"

#include <cmath>

namespace rc {

float NoteName::Frequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return 0.f;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return 0.f;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name.size() == 3) {
    if (name[1] == '#') ++semitone;
    else if (name[1] == 'b') --semitone;
    else return 0.f;
    i = 2;
  }
  char octave = name[i];
  if (octave < '0' || octave > '8') return 0.f;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Cb4 gives 60 - 1 = 59, the same as B3.
  int midi = 12 * (octave - '0' + 1) + semitone;
  return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace rc
