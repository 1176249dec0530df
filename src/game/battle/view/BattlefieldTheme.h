#pragma once
// The look of one battlefield theme: sky, the three parallax layers, the lane, what is scattered
// on it and the weather. Pure data, chosen by the level's map type.
#include "engine/math/Color.h"
#include "game/core/MapType.h"

struct BattlefieldTheme {
  enum class Silhouette { Hills, Peaks, Crags };
  enum class Weather { Clouds, Mist, Embers, Snow, Sunshine };

  MapType type = MapType::Normal;
  rc::Color skyTop, skyBottom;
  /// Far, middle and near layers (the far one fades most into the sky).
  rc::Color layers[3];
  Silhouette silhouette = Silhouette::Hills;
  /// The lane: the earth behind and in front of it, the trodden strip, the back edge's fringe.
  rc::Color earth, earthDark, strip, fringe;
  /// Scattered on the lane: grass blades, rocks, flower heads (alpha 0: none).
  rc::Color grass, rock, flowers[3];
  /// 0..1: how much of the lane is dotted with grass, rocks, flowers.
  float grassDensity = 1.f, rockDensity = 0.3f, flowerDensity = 0.f;
  Weather weather = Weather::Clouds;
  /// Clouds, mist, embers, flakes or sun rays.
  rc::Color weatherColor;
  /// A glow low on the horizon (lava, warm light); alpha 0 for none.
  rc::Color horizonGlow;

  /// The theme of a map type; an unknown value reads as Normal.
  static const BattlefieldTheme& For(MapType type);
};
