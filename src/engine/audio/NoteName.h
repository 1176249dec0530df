#pragma once
// Turns the note names of sequences ("C4", "F#3", "Bb2") into frequencies, with A4 = 440 Hz
// and twelve equal steps to the octave.
#include <string_view>

namespace rc {

class NoteName {
 public:
  /// Frequency in hertz of a note name (letter A-G, optional '#' or 'b', octave 0-8);
  /// 0 when the text is not a note name.
  static float Frequency(std::string_view name);
};

}  // namespace rc
