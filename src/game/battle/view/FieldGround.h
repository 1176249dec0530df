#pragma once
// The lane the armies fight on: earth from the front of the screen to the horizon, the lighter
// trodden strip, a fringe along the back edge, and grass, rocks, flowers or glowing cracks
// scattered by a fixed pattern (the same field every battle of a theme).
#include <vector>

#include "engine/render/Drawable.h"
#include "game/battle/view/BattlefieldTheme.h"

class FieldGround : public rc::Drawable {
  RC_COMPONENT(FieldGround)

 public:
  /// Side of the scatter grid's cells, world units.
  static constexpr float kCell = 0.85f;

  BattlefieldTheme theme = BattlefieldTheme::For(MapType::Normal);

  FieldGround() { sortingOrder = -500; }
  void Draw(rc::DrawList& list) override;

 private:
  void DrawFringe(rc::DrawList& list, const rc::Rect& view);
  void DrawScatter(rc::DrawList& list, const rc::Rect& view);
  void Tuft(rc::DrawList& list, rc::Vector2 at, float s, uint32_t h);
  void Rock(rc::DrawList& list, rc::Vector2 at, float s, uint32_t h);
  void Flower(rc::DrawList& list, rc::Vector2 at, float s, uint32_t h);
  void Crack(rc::DrawList& list, rc::Vector2 at, float s, uint32_t h);
  std::vector<rc::Vector2> points_;
};
