#pragma once
// The interface's palette and the sizes of its chunky look, in one place so every screen of
// the game matches. Sizes are canvas units (1920 x 1080 reference).
#include <cstdint>

#include "engine/math/Color.h"

namespace rc {

/// 0xRRGGBB as a colour, usable in constant expressions.
constexpr Color RgbHex(uint32_t rgb, float alpha = 1.f) {
  return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha};
}

struct UiTheme {
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.f) { return RgbHex(rgb, alpha); }

  // ---- palette ---------------------------------------------------------------------------
  static constexpr Color Gold = RgbHex(0xF5C518);
  static constexpr Color GoldOutline = RgbHex(0x7A4A05);   // dark amber rim of gold numbers
  static constexpr Color Diamond = RgbHex(0x3FD0FF);
  static constexpr Color DiamondOutline = RgbHex(0x0D4F6E);
  static constexpr Color Green = RgbHex(0x4BA932);         // positive, upgrades
  static constexpr Color Red = RgbHex(0xE04545);           // warnings, enemy
  static constexpr Color Parchment = RgbHex(0xF3E2C0);     // panel face
  static constexpr Color Wood = RgbHex(0x6B4226);          // panel frame
  static constexpr Color Slate = RgbHex(0x2E3A4A);         // battle overlays
  static constexpr Color Ink = RgbHex(0x2A1A0E);           // outlines and dark text
  static constexpr Color TextLight = RgbHex(0xFFF8EC);
  static constexpr Color TextDark = RgbHex(0x3B2614);
  static constexpr Color Disabled = RgbHex(0x8C8C8C);
  static constexpr Color ShadowColor = RgbHex(0x000000, 0.35f);
  static constexpr Color Dim = RgbHex(0x000000, 0.55f);    // behind modal panels

  // ---- shapes ----------------------------------------------------------------------------
  static constexpr float PanelRadius = 22.f;
  static constexpr float ButtonRadius = 18.f;
  static constexpr float OutlineWidth = 4.f;
  static constexpr float BevelWidth = 3.f;
  static constexpr float ShadowOffset = 8.f;
  static constexpr float ShadowBlur = 14.f;
  /// How far a chunky button's face sinks while held; also the depth of its lip.
  static constexpr float PressDepth = 4.f;
  static constexpr float TextOutline = 3.f;

  // ---- text sizes ------------------------------------------------------------------------
  static constexpr float TitleSize = 64.f;
  static constexpr float HeadingSize = 44.f;
  static constexpr float BodySize = 32.f;
  static constexpr float SmallSize = 26.f;  // the smallest that stays readable at 1280 x 720
};

}  // namespace rc
