#pragma once
// Text drawn with SDL_ttf: each distinct (text, size, colour, outline, face, alignment) becomes
// one texture, kept in a bounded least-recently-used cache so steady frames create none. Plain
// text without an outline is made white once and tinted per draw, so colour fades reuse it.
// Also measures text for layout.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlFontLibrary.h"
#include "engine/render/SdlSprite.h"
#include "engine/render/TextMarkup.h"

namespace rc {

class SdlTextCache {
 public:
  /// Both must outlive the cache; call Clear before the renderer goes.
  SdlTextCache(SDL_Renderer* renderer, SdlFontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// Starts a frame: textures placed from now on stay alive until the next BeginFrame.
  void BeginFrame() { ++frame_; }
  /// Places `text` (with mark-up) at font size `size` pixels; `at` is the top-left, top-centre
  /// or top-right of its box as `align` says. `outline` (pixels) draws `outlineColor` under the
  /// letters. The fill colour's alpha fades the whole text. False when there is nothing to draw.
  bool Place(std::string_view text, Vector2 at, float size, Color color, TextAlign align, FontFace face,
             float outline, Color outlineColor, SdlSprite& out);
  /// Width and height in pixels, mark-up left out; see TextMetrics::Measure.
  Vector2 Measure(std::string_view text, float size, FontFace face);

  /// Textures made since start-up (steady frames add none).
  size_t texturesCreated() const { return created_; }
  size_t cachedTextures() const { return textures_.size(); }
  /// Frees every texture (before the renderer is destroyed).
  void Clear();

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct Entry {
    std::string text;
    int size = 0, outline = 0;
    uint32_t color = 0, outlineColor = 0;
    FontFace face = FontFace::Display;
    TextAlign align = TextAlign::Left;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;  // null for text that draws nothing
    int width = 0, height = 0;
    size_t bytes = 0;
    uint64_t usedInFrame = 0;
  };
  struct Size {
    std::string text;
    int size = 0;
    FontFace face = FontFace::Display;
    Vector2 extent;
  };
  struct Line {
    size_t firstRun = 0, runCount = 0;
    int width = 0;
  };

  Entry* Build(uint64_t hash, std::string_view text, int size, uint32_t color, TextAlign align, FontFace face,
               int outline, uint32_t outlineColor);
  // Splits the parsed mark-up into lines of runs and measures each run.
  void Layout(TTF_Font* font);
  void Trim();

  static constexpr size_t kMaxEntries = 768;
  static constexpr size_t kMaxBytes = size_t(64) << 20;
  static constexpr size_t kMaxSizes = 2048;

  SDL_Renderer* renderer_;
  SdlFontLibrary& fonts_;
  LruCache<Entry> textures_;
  LruCache<Size> sizes_;
  size_t bytes_ = 0, created_ = 0;
  uint64_t frame_ = 1;
  TextMarkup markup_;
  std::vector<TextRun> runs_;  // the mark-up's runs cut at line breaks
  std::vector<int> runWidths_;
  std::vector<Line> lines_;
  std::string scratch_;
};

}  // namespace rc
