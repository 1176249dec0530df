#pragma once
// A filled shape of the interface: a rectangle, rounded rectangle, circle or game icon, drawn
// flat, as a panel (frame, inner bevel, soft drop shadow) or as a chunky button face (a darker
// lip below that the face sinks onto while held). A fill amount shows only part of it, from
// one side (Horizontal, Vertical) or as a pie (Radial360) — cooldowns, health and progress bars.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTheme.h"

namespace rc {

enum class ImageShape { Rectangle, RoundedRect, Circle, Icon };
enum class ImageStyle { Flat, Panel, Chunky };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: the
/// pie starts pointing at any of the four. A side that does not fit the method reads as the
/// method's first (Left, Bottom).
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
  RC_COMPONENT(Image)

 public:
  ImageShape shape = ImageShape::Rectangle;
  ImageStyle style = ImageStyle::Flat;
  float cornerRadius = UiTheme::PanelRadius;  ///< RoundedRect and the styled looks, canvas units
  /// A game-icons name such as "crossed-swords" (Icon shape), tinted with the colour.
  std::string icon;
  /// Icons keep their square shape, centred in the rectangle.
  bool preserveAspect = true;

  /// Flat shapes: an outline this wide (canvas units), none at 0. Panels and chunky faces
  /// always have one, UiTheme::OutlineWidth wide unless this is larger.
  float outlineWidth = 0.f;
  Color outlineColor = UiTheme::Ink;

  /// 0..1 of the shape shown (values outside are clamped).
  float fillAmount = 1.f;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  ///< Radial360

  /// The part of `rect` a Horizontal or Vertical fill shows.
  static Rect FillRect(Rect rect, float amount, FillMethod method, FillOrigin origin);
  /// Appends to `out` the outline of a Radial360 fill of `shape` in `rect` (centre first, then the
  /// edge from the start to the end of the sweep), in the rect's units.
  static void RadialFillPolygon(Rect rect, ImageShape shape, float cornerRadius, float amount, FillOrigin origin,
                                bool clockwise, std::vector<Vector2>& out);

  void DrawUi(UiDrawContext& ctx, const Rect& rect, const UiState& state) override;

 private:
  void DrawShape(UiDrawContext& ctx, const Rect& layout, const UiState& state) const;
  void DrawFlat(UiDrawContext& ctx, Rect face, const UiState& state) const;
  void DrawPanel(UiDrawContext& ctx, Rect face, const UiState& state) const;
  void DrawChunky(UiDrawContext& ctx, Rect layout, Rect face, const UiState& state) const;
  /// The corner radius for a face `r`, with the element's canvas scale `k`.
  float RadiusFor(Rect r, float k) const;
};

}  // namespace rc
