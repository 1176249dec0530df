#pragma once
// A small texture of pre-drawn anti-aliased discs that lets the tessellator draw round things
// with a few textured quads instead of fans of thin triangles: discs at a range of radii (each
// with a one-texel edge ramp), a soft disc for drop shadows, and a white block for everything
// untextured. Built in memory, no SDL: the backend uploads it, tests sample it.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace rc {

class ShapeAtlas {
 public:
  /// A baked disc, in texels of the atlas.
  struct Disc {
    Vector2 centre;
    float radius = 0.f;  ///< where coverage is one half
    float extent = 0.f;  ///< how far from the centre a quad may reach and still sample only this disc
  };

  ShapeAtlas();

  int width() const { return width_; }
  int height() const { return height_; }
  /// RGBA bytes, row by row: white, with the coverage in alpha.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// A texel in the middle of the white block (untextured shapes sample it).
  Vector2 whiteTexel() const { return white_; }
  /// The baked disc that draws a disc of `radiusPx` pixels with an edge ramp of about one pixel;
  /// nullptr when the radius is outside what was baked.
  const Disc* DiscFor(float radiusPx) const;
  /// A disc whose alpha falls smoothly from 1 at the centre to 0 at its radius (shadows).
  const Disc& softDisc() const { return soft_; }

  Vector2 ToUv(Vector2 texel) const { return {texel.x / float(width_), texel.y / float(height_)}; }
  /// Bilinear alpha (0..1) at `uv`, as a texture with linear filtering would give.
  float SampleAlpha(Vector2 uv) const;

 private:
  void BakeDisc(Disc& d, int cellX, int cellY, int cellSize, bool soft);

  int width_ = 512, height_ = 272;
  std::vector<uint8_t> pixels_;
  std::vector<Disc> discs_;  // radius ascending
  Disc soft_;
  Vector2 white_;
};

}  // namespace rc
