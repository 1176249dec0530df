#include "engine/render/ShapeAtlas.h"

#include <algorithm>
#include <cmath>

namespace rc {

namespace {
// Close enough together that a disc drawn at any radius between two of them is stretched by at
// most a quarter, so its edge ramp stays between 0.8 and 1.25 pixels.
constexpr float kRadii[] = {1.f, 1.5f, 2.f, 3.f, 4.f, 6.f, 8.f, 12.f, 16.f, 24.f, 32.f, 48.f, 64.f};
constexpr float kSoftRadius = 64.f;

int CellSize(float radius) { return 2 * int(std::ceil(radius + 2.f)); }
}  // namespace

ShapeAtlas::ShapeAtlas() {
  pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
  // Row one: every hard disc, largest first; row two: the soft disc and the white block.
  int x = 0;
  discs_.resize(std::size(kRadii));
  for (int i = int(std::size(kRadii)) - 1; i >= 0; --i) {
    Disc& d = discs_[size_t(i)];
    d.radius = kRadii[i];
    int size = CellSize(d.radius);
    BakeDisc(d, x, 0, size, false);
    x += size;
  }
  const int row2 = CellSize(kRadii[std::size(kRadii) - 1]);
  soft_.radius = kSoftRadius;
  BakeDisc(soft_, 0, row2, CellSize(kSoftRadius), true);
  const int wx = CellSize(kSoftRadius) + 2, wy = row2 + 2;
  for (int y = wy; y < wy + 4; ++y)
    for (int xx = wx; xx < wx + 4; ++xx) pixels_[(size_t(y) * size_t(width_) + size_t(xx)) * 4 + 3] = 255;
  white_ = {float(wx) + 2.f, float(wy) + 2.f};
}

void ShapeAtlas::BakeDisc(Disc& d, int cellX, int cellY, int cellSize, bool soft) {
  const float half = float(cellSize) * 0.5f;
  d.centre = {float(cellX) + half, float(cellY) + half};
  d.extent = d.radius + (soft ? 1.f : 1.5f);
  for (int y = 0; y < cellSize; ++y)
    for (int x = 0; x < cellSize; ++x) {
      float dist = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half);
      float a;
      if (soft) {
        float t = std::clamp(dist / d.radius, 0.f, 1.f);
        a = 1.f - t * t * (3.f - 2.f * t);
      } else {
        a = std::clamp(d.radius + 0.5f - dist, 0.f, 1.f);
      }
      pixels_[(size_t(cellY + y) * size_t(width_) + size_t(cellX + x)) * 4 + 3] = uint8_t(a * 255.f + 0.5f);
    }
}

const ShapeAtlas::Disc* ShapeAtlas::DiscFor(float radiusPx) const {
  if (!(radiusPx >= kRadii[0] * 0.8f) || radiusPx > kRadii[std::size(kRadii) - 1] * 1.25f) return nullptr;
  // The nearest radius by ratio: below the geometric mean of two neighbours, the smaller one.
  for (size_t i = 0; i + 1 < discs_.size(); ++i)
    if (radiusPx * radiusPx < discs_[i].radius * discs_[i + 1].radius) return &discs_[i];
  return &discs_.back();
}

float ShapeAtlas::SampleAlpha(Vector2 uv) const {
  float x = uv.x * float(width_) - 0.5f, y = uv.y * float(height_) - 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int xi, int yi) {
    xi = std::clamp(xi, 0, width_ - 1);
    yi = std::clamp(yi, 0, height_ - 1);
    return float(pixels_[(size_t(yi) * size_t(width_) + size_t(xi)) * 4 + 3]) / 255.f;
  };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) + (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace rc
