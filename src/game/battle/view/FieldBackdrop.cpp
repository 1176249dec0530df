#include "game/battle/view/FieldBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTheme.h"
#include "game/battle/view/FieldLayout.h"

using rc::Color;
using rc::Rect;
using rc::Vector2;

namespace {
constexpr float kStep = 0.5f;  // outline spacing of a layer, world units

// Smooth value noise over integer lattice points `cell` apart.
float ValueNoise(float x, float cell, uint32_t salt, bool smooth) {
  const float u = x / cell;
  const float f = std::floor(u);
  const int i = int(f);
  float t = u - f;
  if (smooth) t = t * t * (3.f - 2.f * t);
  const float a = FieldLayout::Unit(FieldLayout::Hash(i, 7, salt));
  const float b = FieldLayout::Unit(FieldLayout::Hash(i + 1, 7, salt));
  return a + (b - a) * t;
}
}  // namespace

float FieldBackdrop::LayerHeight(int layer, float x) const {
  // Far layers stand taller (they rise behind the near ones) and roll more gently.
  static constexpr float kBase[3] = {2.3f, 1.9f, 1.55f};
  static constexpr float kSwing[3] = {1.2f, 0.9f, 0.6f};
  const uint32_t salt = uint32_t(layer) * 131u + uint32_t(theme.type) * 17u;
  float n = 0.f;
  switch (theme.silhouette) {
    case BattlefieldTheme::Silhouette::Hills:
      n = 0.65f * ValueNoise(x, 7.f - float(layer), salt, true) + 0.35f * ValueNoise(x, 2.6f, salt + 3, true);
      break;
    case BattlefieldTheme::Silhouette::Peaks:
      // Straight slopes between sharp tops.
      n = 0.75f * ValueNoise(x, 3.2f - 0.5f * float(layer), salt, false) + 0.25f * ValueNoise(x, 1.1f, salt + 5, false);
      n = n * n * 1.25f;
      break;
    case BattlefieldTheme::Silhouette::Crags:
      n = 0.6f * ValueNoise(x, 4.5f, salt, true) + 0.4f * ValueNoise(x, 0.9f, salt + 9, false);
      break;
  }
  return kBase[layer] + kSwing[layer] * n;
}

void FieldBackdrop::DrawSky(rc::DrawList& list, const Rect& view) {
  list.Gradient(view, theme.skyTop, theme.skyBottom);
  if (theme.horizonGlow.a > 0.f) {
    Rect glow{view.x, FieldLayout::kLaneBack, view.w, 3.2f};
    list.Gradient(glow, theme.horizonGlow.WithAlpha(0.f), theme.horizonGlow);
  }
}

void FieldBackdrop::DrawSun(rc::DrawList& list, const Rect& view) {
  // Low in the sky on the right, warm and soft-edged.
  const Vector2 c{view.x + view.w * 0.8f, view.y + view.h * 0.8f};
  const float t = float(rc::Time::time());
  for (int i = 4; i >= 1; --i)
    list.Circle(c, 0.5f + 0.38f * float(i) + 0.04f * std::sin(t * 0.8f + float(i)), rc::RgbHex(0xFFF1B8, 0.16f));
  list.Circle(c, 0.62f, rc::RgbHex(0xFFF6D8));
}

void FieldBackdrop::DrawClouds(rc::DrawList& list, const Rect& view) {
  // Clouds drift slowly and sit far away (they follow the camera nearly all the way).
  const float camX = view.x + view.w * 0.5f;
  const float drift = float(rc::Time::time()) * 0.12f;
  const float span = 64.f;
  for (int i = 0; i < 7; ++i) {
    const uint32_t h = FieldLayout::Hash(i, 3, 99);
    float x = std::fmod(FieldLayout::Unit(h) * span + drift * (0.6f + 0.1f * float(i % 3)), span) - span * 0.5f;
    x += camX * 0.92f;
    if (x < view.x - 4.f || x > view.x + view.w + 4.f) continue;
    const float y = 3.0f + 0.8f * FieldLayout::UnitAt(h, 3);
    const float s = 0.7f + 0.5f * FieldLayout::UnitAt(h, 7);
    const Color c = theme.weatherColor;
    list.Circle({x - 0.7f * s, y}, 0.42f * s, c);
    list.Circle({x, y + 0.22f * s}, 0.6f * s, c);
    list.Circle({x + 0.75f * s, y + 0.05f * s}, 0.46f * s, c);
    list.RoundRect({x - 1.15f * s, y - 0.42f * s, 2.35f * s, 0.55f * s}, 0.27f * s, c);
  }
}

void FieldBackdrop::DrawLayer(rc::DrawList& list, const Rect& view, int layer) {
  const float camX = view.x + view.w * 0.5f;
  const float shift = camX * kParallax[layer];
  // Only the part of the layer on screen, in the layer's own x, on its fixed lattice so the
  // outline does not shimmer as the camera moves.
  const float from = std::floor((view.x - shift) / kStep) - 1.f;
  const float to = std::ceil((view.x + view.w - shift) / kStep) + 1.f;
  const float bottom = FieldLayout::kLaneBack - 0.4f;
  points_.clear();
  points_.push_back({from * kStep + shift, bottom});
  for (float i = from; i <= to; i += 1.f) {
    const float lx = i * kStep;
    points_.push_back({lx + shift, LayerHeight(layer, lx)});
  }
  points_.push_back({to * kStep + shift, bottom});
  list.Polygon(points_, theme.layers[layer]);
  // Lava rims its nearest rocks with the glow; snow puts a bright edge on its slopes.
  if (theme.weather == BattlefieldTheme::Weather::Embers && layer == 2) {
    list.Polyline(std::span<const Vector2>(points_.data() + 1, points_.size() - 2), 0.06f,
                  theme.horizonGlow.WithAlpha(0.7f));
  }
  if (theme.weather == BattlefieldTheme::Weather::Mist || theme.weather == BattlefieldTheme::Weather::Snow) {
    // Each layer sinks into a band of mist (or cold haze) along its foot.
    const Color haze = theme.weather == BattlefieldTheme::Weather::Mist ? theme.weatherColor : theme.skyBottom.WithAlpha(0.5f);
    list.Gradient({view.x, bottom, view.w, 1.6f - 0.3f * float(layer)}, haze.WithAlpha(0.f), haze);
  }
}

void FieldBackdrop::Draw(rc::DrawList& list) {
  rc::Camera* cam = rc::Camera::main();
  if (!cam) return;
  const Rect view = cam->ViewportWorldRect();
  points_.reserve(size_t(view.w / kStep) + 8);
  DrawSky(list, view);
  if (theme.weather == BattlefieldTheme::Weather::Sunshine) DrawSun(list, view);
  if (theme.weather == BattlefieldTheme::Weather::Clouds || theme.weather == BattlefieldTheme::Weather::Sunshine)
    DrawClouds(list, view);
  for (int layer = 0; layer < 3; ++layer) DrawLayer(list, view, layer);
}
