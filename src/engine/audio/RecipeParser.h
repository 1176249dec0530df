#pragma once
// Reads sound recipes (the JSON format of docs/sound-recipes.md) into SoundRecipe values and
// refuses anything it cannot play as written: unknown fields, wrong types, values out of range.
// Every error is an AssetError naming the file and the field path ("layers[1].envelope.attack").
#include <cstddef>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class RecipeParser {
 public:
  /// Longest clip a recipe may ask for, in seconds (a typo must not eat the memory).
  static constexpr float kMaxSeconds = 60.f;
  /// Longest piece in sections (a whole track of music), in seconds.
  static constexpr float kMaxPieceSeconds = 300.f;
  /// Voices on real instruments one piece may have (one MIDI channel each).
  static constexpr int kMaxInstrumentVoices = 16;
  /// Most oscillators and formant bands one layer may stack.
  static constexpr size_t kMaxPartials = 16;
  static constexpr size_t kMaxFormants = 8;

  /// Parses recipe text; `file` names the source in errors, `name` becomes the clip's name.
  /// Throws AssetError.
  static SoundRecipe ParseText(const std::string& text, const std::string& file, const std::string& name);
  /// Parses an already read JSON document. Throws AssetError.
  static SoundRecipe Parse(const Json& json, const std::string& file, const std::string& name);
};

}  // namespace rc
