#pragma once
// The General MIDI names a recipe uses for real instruments: the 128 melodic programs and the
// sounds of the drum kit, and for each a plain oscillator sound that stands in when no
// soundfont can be found (so the music always plays, if more simply).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace rc {

class GeneralMidi {
 public:
  /// Program 0..127 of a melodic instrument named as in General MIDI ("Trumpet", "String
  /// Ensemble 1"; case and spaces do not matter), or -1.
  static int Program(std::string_view name);
  /// MIDI key 35..81 of a drum-kit sound ("Acoustic Snare", "Crash Cymbal 1"), or -1.
  static int DrumKey(std::string_view name);
  static std::string ProgramName(int program);
  static std::string DrumName(int key);
  /// The oscillator stand-in for a program (by its family: strings swell, plucks decay...).
  static Layer StandInForProgram(int program);
  /// The stand-in for a drum-kit sound (kick, snare, hat, cymbal, tom or a click).
  static Layer StandInForDrum(int key);
};

}  // namespace rc
