/*
 * Draws one weather effect over the main camera's view, chosen by the theme. Each particle hashes
 * its index into a fixed starting place and speed, then adds the clock and wraps at the edges, so
 * the effects need no stored state. Snow and embers are placed relative to the view, while mist
 * and motes take their heights from the lane.
 */
#include "game/battle/view/WeatherLayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/view/FieldLayout.h"

using rc::Color;
using rc::Rect;
using rc::Vector2;

namespace {
float Wrap(float v, float span) {
  // fmod keeps the sign of v, so a negative remainder is moved up by one span: -1 in a span of 10
  // gives 9. Falling snow depends on this.
  float r = std::fmod(v, span);
  return r < 0.f ? r + span : r;
}
}  // namespace

void WeatherLayer::Snow(rc::DrawList& list, const Rect& view, float t) {
  // Flakes live in screen space (the sky moves with the camera); the nearer ones fall faster.
  for (int i = 0; i < kFlakes; ++i) {
    const uint32_t h = FieldLayout::Hash(i, 21, 3);
    // Depth, from 0.4 to 1, sets size, speed and opacity together; the fall speed runs from 0.91
    // to 1.45 units a second.
    const float depth = 0.4f + 0.6f * FieldLayout::UnitAt(h, 3);
    const float x = Wrap(FieldLayout::Unit(h) * view.w + std::sin(t * (0.6f + depth) + float(i)) * 0.35f + t * 0.25f, view.w);
    const float y = Wrap(FieldLayout::UnitAt(h, 9) * view.h - t * (0.55f + 0.9f * depth), view.h);
    list.Circle({view.x + x, view.y + y}, 0.025f + 0.045f * depth, theme.weatherColor.WithAlpha(0.45f + 0.45f * depth));
  }
}

void WeatherLayer::Embers(rc::DrawList& list, const Rect& view, float t) {
  // Embers rise from the lane, sway, and flicker out near the top.
  const float span = view.h * 0.9f;
  for (int i = 0; i < kEmbers; ++i) {
    const uint32_t h = FieldLayout::Hash(i, 33, 4);
    const float speed = 0.35f + 0.5f * FieldLayout::UnitAt(h, 5);
    const float rise = Wrap(FieldLayout::UnitAt(h, 12) * span + t * speed, span);
    const float x = Wrap(FieldLayout::Unit(h) * view.w + std::sin(t * 1.3f + float(i) * 1.7f) * 0.4f, view.w);
    // Alpha reaches zero as life nears 1, which hides the jump back to the bottom when rise wraps.
    const float life = rise / span;
    const float flicker = 0.65f + 0.35f * std::sin(t * 9.f + float(i) * 2.1f);
    const Color c = Color::Lerp(theme.weatherColor, rc::RgbHex(0xFFE08A), flicker * 0.4f);
    list.Circle({view.x + x, view.y + rise}, 0.03f + 0.03f * (1.f - life), c.WithAlpha((1.f - life) * flicker));
  }
}

void WeatherLayer::Mist(rc::DrawList& list, const Rect& view, float t) {
  // Two soft banks of fog drifting along the front of the lane.
  for (int i = 0; i < 2; ++i) {
    const float drift = std::sin(t * 0.07f + float(i) * 2.f) * 1.5f;
    const float y = FieldLayout::kLaneFront + 0.2f + float(i) * 2.6f;
    // The bank reaches 2 units past the view on both sides and drifts at most 1.5, so its ends
    // never show.
    list.Gradient({view.x - 2.f + drift, y, view.w + 4.f, 0.9f}, theme.weatherColor.WithAlpha(0.f),
                  theme.weatherColor.WithAlpha(0.16f));
  }
}

void WeatherLayer::Motes(rc::DrawList& list, const Rect& view, float t) {
  // Specks of pollen floating in the warm light.
  for (int i = 0; i < kMotes; ++i) {
    const uint32_t h = FieldLayout::Hash(i, 47, 6);
    const float x = Wrap(FieldLayout::Unit(h) * view.w + t * 0.18f, view.w);
    // Heights are in world units, from 2.0 to 4.2 plus a bob of 0.3, so motes stay above the
    // lane's back edge.
    const float y = FieldLayout::kLaneBack + 0.5f + 2.2f * FieldLayout::UnitAt(h, 8) + std::sin(t * 0.9f + float(i)) * 0.3f;
    const float glow = 0.5f + 0.5f * std::sin(t * 2.f + float(i) * 1.3f);
    list.Circle({view.x + x, y}, 0.035f, rc::RgbHex(0xFFF6C8, 0.35f + 0.45f * glow));
  }
}

void WeatherLayer::Draw(rc::DrawList& list) {
  rc::Camera* cam = rc::Camera::main();
  if (!cam) return;
  const Rect view = cam->ViewportWorldRect();
  const float t = float(rc::Time::time());
  switch (theme.weather) {
    case BattlefieldTheme::Weather::Snow: Snow(list, view, t); break;
    case BattlefieldTheme::Weather::Embers: Embers(list, view, t); break;
    case BattlefieldTheme::Weather::Mist: Mist(list, view, t); break;
    case BattlefieldTheme::Weather::Sunshine: Motes(list, view, t); break;
    // Cloudy weather draws nothing in this layer.
    case BattlefieldTheme::Weather::Clouds: break;
  }
}
