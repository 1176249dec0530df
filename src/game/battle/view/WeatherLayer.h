#pragma once
// The weather in front of the battle: falling snow, rising embers, drifting low mist or motes
// in warm light. Every particle's path is a function of time, so nothing is stored or updated.
#include "engine/render/Drawable.h"
#include "game/battle/view/BattlefieldTheme.h"

class WeatherLayer : public rc::Drawable {
  RC_COMPONENT(WeatherLayer)

 public:
  /// Particles on screen at once.
  static constexpr int kFlakes = 110, kEmbers = 46, kMotes = 24;

  BattlefieldTheme theme = BattlefieldTheme::For(MapType::Normal);

  WeatherLayer() { sortingOrder = 950; }
  void Draw(rc::DrawList& list) override;

 private:
  void Snow(rc::DrawList& list, const rc::Rect& view, float t);
  void Embers(rc::DrawList& list, const rc::Rect& view, float t);
  void Mist(rc::DrawList& list, const rc::Rect& view, float t);
  void Motes(rc::DrawList& list, const rc::Rect& view, float t);
};
