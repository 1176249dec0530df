#pragma once
// A label of the interface: a string with optional <color=#RRGGBB>...</color> mark-up, in the
// display face (titles, numbers) or the body face, aligned in its rectangle, optionally outlined
// for legibility over the battlefield and wrapped at its width. Lines break at '\n'; a colour
// left open at a line break carries on to the next line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTheme.h"

namespace rc {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  RC_COMPONENT(Text)

 public:
  Text() { raycastTarget = false; }  // labels let pointers through to what they label

  std::string text;
  float fontSize = UiTheme::BodySize;  ///< canvas units
  FontFace face = FontFace::Body;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float outlineWidth = 0.f;            ///< canvas units; 0 draws none
  Color outlineColor = UiTheme::Ink;
  /// Breaks lines between words to fit the rectangle's width.
  bool wrap = false;
  /// Shrinks the text (down to half its size) when its widest line is wider than the
  /// rectangle: long names on fixed-size buttons.
  bool bestFit = false;
  float lineSpacing = 1.f;

  /// The lines as they will be drawn (mark-up kept), laid out for `width` canvas units.
  const std::vector<std::string>& Lines(float width);
  /// The height of one line, canvas units (after any best-fit shrinking).
  float LineHeight();
  /// The size the text is drawn at, canvas units (fontSize, or less with bestFit).
  float DrawnSize() { Layout(laidWidth_); return fontSize * fitScale_; }
  /// Size of the text without wrapping, canvas units (zero width without a renderer).
  Vector2 PreferredSize();

  /// `s` without the colour mark-up (what gets measured). Broken tags stay as text.
  static std::string StripMarkup(std::string_view s);

  void DrawUi(UiDrawContext& ctx, const Rect& rect, const UiState& state) override;

 private:
  void Layout(float width);
  float MeasureWidth(std::string_view marked) const;

  // Cached layout: rebuilt when what it was built from changes.
  std::vector<std::string> lines_;
  float lineHeight_ = 0.f;
  float fitScale_ = 1.f;
  std::string laidText_;
  float laidSize_ = -1.f, laidWidth_ = -1.f;
  FontFace laidFace_ = FontFace::Body;
  bool laidWrap_ = false, laidFit_ = false;
};

}  // namespace rc
