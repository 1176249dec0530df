#pragma once
// Reads the colour mark-up of interface and world text: <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=red> (a few names) up to </color>, nested. Anything it cannot read (an unknown colour, a
// stray </color>, a tag left open in mid-word) stays in the text as typed, so a typo shows
// instead of swallowing words. Plain C++, no SDL.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace rc {

struct TextRun {
  uint32_t start = 0, length = 0;  ///< bytes of TextMarkup::plain()
  Color color;
};

class TextMarkup {
 public:
  /// Parses `text`; text outside every tag gets `base`. A tag left open runs to the end.
  /// Buffers are kept between calls.
  void Parse(std::string_view text, Color base = Color::White());
  /// The text without its tags (UTF-8 kept as is).
  const std::string& plain() const { return plain_; }
  /// Consecutive pieces of plain() with their colour, in order; neighbours never share a colour.
  const std::vector<TextRun>& runs() const { return runs_; }

  /// The colour a <color=...> value names (with or without quotes), or false.
  static bool ParseColor(std::string_view value, Color& out);

 private:
  void Append(std::string_view piece, Color c);
  std::string plain_;
  std::vector<TextRun> runs_;
  std::vector<Color> stack_;
};

}  // namespace rc
