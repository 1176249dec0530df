#pragma once
// The sky behind the battle: its gradient, the sun or clouds, and three parallax layers of
// hills, peaks or crags that slide past slower the farther they are (drawn relative to the
// camera), fading into mist or glowing as the theme says.
#include <vector>

#include "engine/render/Drawable.h"
#include "game/battle/view/BattlefieldTheme.h"

class FieldBackdrop : public rc::Drawable {
  RC_COMPONENT(FieldBackdrop)

 public:
  /// How much of the camera's movement each layer follows (1: stays on screen; 0: the ground).
  static constexpr float kParallax[3] = {0.82f, 0.62f, 0.38f};

  BattlefieldTheme theme = BattlefieldTheme::For(MapType::Normal);

  FieldBackdrop() { sortingOrder = -1000; }
  void Draw(rc::DrawList& list) override;

  /// Height of layer `layer` (0 far .. 2 near) at layer-space x, world units. Deterministic.
  float LayerHeight(int layer, float x) const;

 private:
  void DrawSky(rc::DrawList& list, const rc::Rect& view);
  void DrawLayer(rc::DrawList& list, const rc::Rect& view, int layer);
  void DrawClouds(rc::DrawList& list, const rc::Rect& view);
  void DrawSun(rc::DrawList& list, const rc::Rect& view);
  std::vector<rc::Vector2> points_;  // one layer's outline, reused every frame
};
