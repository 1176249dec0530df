/*
 * Keeps one finished look per map type and hands it out by reference. Make fills a theme on top of
 * the struct's defaults, and For builds the whole table on its first call, after which the
 * references stay valid until the program ends. The drawing classes read more into some fields
 * than a colour: the weather also switches extra details on, and an alpha or density of 0 switches
 * things off.
 */
#include "game/battle/view/BattlefieldTheme.h"

#include "engine/ui/UiTheme.h"

namespace {
using rc::RgbHex;
using S = BattlefieldTheme::Silhouette;
using W = BattlefieldTheme::Weather;

// Fields a case leaves out keep the struct's defaults. Fog, Lava and Snow never set flowerDensity,
// so it stays 0 and no flowers grow there.
BattlefieldTheme Make(MapType type) {
  BattlefieldTheme t;
  t.type = type;
  switch (type) {
    case MapType::Fog:
      t.skyTop = RgbHex(0x6F8299);
      t.skyBottom = RgbHex(0xC8D1DB);
      t.layers[0] = RgbHex(0xA9B6C4);
      t.layers[1] = RgbHex(0x8A99AC);
      t.layers[2] = RgbHex(0x66768A);
      t.silhouette = S::Crags;
      t.earth = RgbHex(0x5B5852);
      t.earthDark = RgbHex(0x3F3D3A);
      t.strip = RgbHex(0x79746B);
      t.fringe = RgbHex(0x55695A);
      t.grass = RgbHex(0x5E7A5E);
      t.rock = RgbHex(0x8C9097);
      t.grassDensity = 0.55f;
      t.rockDensity = 0.55f;
      t.weather = W::Mist;
      // Also colours the haze that FieldBackdrop lays along the foot of its layers, not just the
      // weather itself.
      t.weatherColor = RgbHex(0xE4EAF0, 0.55f);
      t.horizonGlow = RgbHex(0xFFFFFF, 0.f);
      break;
    case MapType::Lava:
      t.skyTop = RgbHex(0x1C0D10);
      t.skyBottom = RgbHex(0x8A2F10);
      t.layers[0] = RgbHex(0x4A2520);
      t.layers[1] = RgbHex(0x301A18);
      t.layers[2] = RgbHex(0x1F1212);
      t.silhouette = S::Peaks;
      t.earth = RgbHex(0x3A2C28);
      t.earthDark = RgbHex(0x241A18);
      t.strip = RgbHex(0x56403A);
      t.fringe = RgbHex(0xFF7A1A);
      t.grass = RgbHex(0xFF8C2A, 0.f);
      t.rock = RgbHex(0x1C1414);
      t.grassDensity = 0.f;
      t.rockDensity = 0.9f;
      // FieldBackdrop and FieldGround test for Embers to draw the glowing rim, the pulsing fringe
      // and the cracks, so another weather here would remove all three.
      t.weather = W::Embers;
      t.weatherColor = RgbHex(0xFFA53A);
      t.horizonGlow = RgbHex(0xFF6A1A, 0.55f);
      break;
    case MapType::Snow:
      t.skyTop = RgbHex(0x9DBCDC);
      t.skyBottom = RgbHex(0xEAF2FA);
      t.layers[0] = RgbHex(0xDCE7F2);
      t.layers[1] = RgbHex(0xC3D3E4);
      // Snow's nearest layer is its brightest; in the other themes the layers darken toward the
      // viewer.
      t.layers[2] = RgbHex(0xF2F6FB);
      t.silhouette = S::Peaks;
      t.earth = RgbHex(0xE6ECF2);
      t.earthDark = RgbHex(0xB9C7D6);
      t.strip = RgbHex(0xD2DCE6);
      t.fringe = RgbHex(0xFFFFFF);
      t.grass = RgbHex(0x7D8E7A);
      t.rock = RgbHex(0x7E8791);
      t.grassDensity = 0.15f;
      t.rockDensity = 0.5f;
      t.weather = W::Snow;
      t.weatherColor = RgbHex(0xFFFFFF, 0.9f);
      t.horizonGlow = RgbHex(0xFFFFFF, 0.f);
      break;
    case MapType::Meadow:
      t.skyTop = RgbHex(0x6DBBEA);
      t.skyBottom = RgbHex(0xFFE6B0);
      t.layers[0] = RgbHex(0xA8D98A);
      t.layers[1] = RgbHex(0x86C95A);
      t.layers[2] = RgbHex(0x63B33E);
      t.silhouette = S::Hills;
      t.earth = RgbHex(0x8E6238);
      t.earthDark = RgbHex(0x6A4526);
      t.strip = RgbHex(0xC79A66);
      t.fringe = RgbHex(0x6CC046);
      t.grass = RgbHex(0x5DBB3A);
      t.rock = RgbHex(0xA29688);
      t.flowers[0] = RgbHex(0xFF6FA8);
      t.flowers[1] = RgbHex(0xFFE14D);
      t.flowers[2] = RgbHex(0xFFFFFF);
      t.grassDensity = 1.f;
      t.rockDensity = 0.15f;
      t.flowerDensity = 1.f;
      t.weather = W::Sunshine;
      t.weatherColor = RgbHex(0xFFF3C4, 0.22f);
      t.horizonGlow = RgbHex(0xFFD27A, 0.35f);
      break;
    case MapType::Normal:
    default:
      // An unknown type is stored as Normal, since the drawing code seeds its patterns from this
      // field.
      t.type = MapType::Normal;
      t.skyTop = RgbHex(0x4C97E0);
      t.skyBottom = RgbHex(0xCBE8F7);
      t.layers[0] = RgbHex(0x9CCDB0);
      t.layers[1] = RgbHex(0x74B55C);
      t.layers[2] = RgbHex(0x4F9A3F);
      t.silhouette = S::Hills;
      t.earth = RgbHex(0x8A5A34);
      t.earthDark = RgbHex(0x66401F);
      t.strip = RgbHex(0xB98657);
      t.fringe = RgbHex(0x5AA83A);
      t.grass = RgbHex(0x4BA932);
      t.rock = RgbHex(0x9A8F84);
      // One colour is enough: FieldGround::Flower falls back to flowers[0] when the colour it
      // picked has no alpha.
      t.flowers[0] = RgbHex(0xFFFFFF);
      t.grassDensity = 0.9f;
      t.rockDensity = 0.3f;
      t.flowerDensity = 0.12f;
      t.weather = W::Clouds;
      t.weatherColor = RgbHex(0xFFFFFF, 0.92f);
      t.horizonGlow = RgbHex(0xFFFFFF, 0.f);
      break;
  }
  return t;
}
}  // namespace

const BattlefieldTheme& BattlefieldTheme::For(MapType type) {
  // The order must follow the numeric values of MapType, because For uses the value as the index.
  static const BattlefieldTheme themes[kMapTypeCount] = {Make(MapType::Normal), Make(MapType::Fog), Make(MapType::Lava),
                                                         Make(MapType::Snow), Make(MapType::Meadow)};
  const int i = int(type);
  // Values outside the table, such as -1 or kMapTypeCount, land on entry 0, which is Normal.
  return themes[i >= 0 && i < kMapTypeCount ? i : 0];
}
