/*
 * Turns marked-up text into SDL textures and answers size queries for layout. Place looks a text
 * up by a hash of its whole key, compares the real fields, calls Build on a miss and fills a
 * sprite for the caller to draw. Build and Measure both parse the mark-up and then run Layout,
 * which leaves its result in shared members that the next such call overwrites. The frame number
 * stamped on an entry is what holds Trim back from it.
 */
#include "engine/render/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/KeyHash.h"

namespace rc {

namespace {
// White text that isn't tinted packs to this same key; Build parses with white either way, so the
// pixels agree.
constexpr uint32_t kTinted = 0xFFFFFFFFu;  // colour key of white text tinted at draw time

SDL_Color ToSdl(Color c) {
  auto q = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Place and Measure both round here, so a text is measured at the size it is drawn: 17.5 becomes
// 18, and 1 becomes 4.
int PixelSize(float size) { return std::clamp(int(std::lround(size)), 4, 400); }

// Draws `src` over `dst` at (x, y) with straight-alpha "over" compositing. SDL's own blit would
// darken the soft edges of letters laid on a transparent surface.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  if (!src || !dst) return;
  // A converted copy belongs to this function and is freed at the end; `src` itself stays the
  // caller's.
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888 ? src
                                                                   : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  SDL_LockSurface(s);
  SDL_LockSurface(dst);
  for (int sy = 0; sy < s->h; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < s->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      uint32_t sp = srow[sx];
      uint32_t sa = sp >> 24;
      // Skipping clear pixels also keeps `oa` above zero, which the division in `mix` depends on.
      if (sa == 0) continue;
      uint32_t dp = drow[dx];
      uint32_t da = dp >> 24;
      uint32_t oa = sa + da * (255 - sa) / 255;  // 0 < oa <= 255
      auto mix = [&](int shift) {
        uint32_t sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
        return (sc * sa + dc * da * (255 - sa) / 255) / oa;
      };
      drow[dx] = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(s);
  if (s != src) SDL_FreeSurface(s);
}
}  // namespace

// Cuts each run at its newlines, which end up in no run. One run over "ab\ncd" gives runs {0,2}
// and {3,2} on two lines. Call it after markup_.Parse, with the same font that will draw the
// letters.
void SdlTextCache::Layout(TTF_Font* font) {
  runs_.clear();
  runWidths_.clear();
  lines_.clear();
  const std::string& plain = markup_.plain();
  // There is at least one line even for empty text, so the height sums never see a count of zero.
  lines_.push_back({});
  for (const TextRun& run : markup_.runs()) {
    size_t pos = run.start, end = size_t(run.start) + run.length;
    while (pos < end) {
      size_t nl = plain.find('\n', pos);
      const bool breaks = nl != std::string::npos && nl < end;
      size_t stop = breaks ? nl : end;
      // An empty stretch, as between two newlines in a row, adds no run but still leaves its line,
      // so blank lines keep their height.
      if (stop > pos) {
        runs_.push_back({uint32_t(pos), uint32_t(stop - pos), run.color});
        ++lines_.back().runCount;
      }
      if (breaks) lines_.push_back({runs_.size(), 0, 0});
      pos = breaks ? stop + 1 : stop;
    }
  }
  for (Line& line : lines_) {
    for (size_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
      // SDL_ttf takes a zero-terminated string, so the run is copied out of the plain text first.
      scratch_.assign(plain, runs_[i].start, runs_[i].length);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) w = 0;
      runWidths_.push_back(w);
      line.width += w;
    }
  }
}

Vector2 SdlTextCache::Measure(std::string_view text, float size, FontFace face) {
  const int px = PixelSize(size);
  const uint64_t hash = KeyHash().Add(text).Add(px).Add(face).value();
  if (Size* s = sizes_.Find(hash); s && s->text == text && s->size == px && s->face == face) return s->extent;
  TTF_Font* font = fonts_.Get(face, px);
  // Nothing is stored when the font is missing, so a later call tries again.
  if (!font) return {};
  markup_.Parse(text);
  Layout(font);
  int widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  Vector2 extent{float(widest), float((int(lines_.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font))};
  sizes_.Insert(hash, Size{std::string(text), px, face, extent});
  while (sizes_.size() > kMaxSizes) sizes_.EraseOldest();
  return extent;
}

bool SdlTextCache::Place(std::string_view text, Vector2 at, float size, Color color, TextAlign align, FontFace face,
                         float outline, Color outlineColor, SdlSprite& out) {
  // Written as a negated test so that a NaN alpha is turned away too.
  if (text.empty() || !(color.a > 0.f)) return false;
  const int px = PixelSize(size);
  // A positive outline never rounds away: 0.3 becomes 1.
  const int ol = outline > 0.f ? std::clamp(int(std::lround(outline)), 1, 64) : 0;
  // Plain text with no outline is cached white and tinted when drawn.
  const bool tinted = ol == 0 && text.find('<') == std::string_view::npos;
  // Alpha is left out of the key, so fading a text reuses its texture.
  const uint32_t key = tinted ? kTinted : color.WithAlpha(1.f).ToRGBA8();
  // Without an outline its colour can't matter, so it is zeroed to let such calls share one entry.
  const uint32_t outlineKey = ol > 0 ? outlineColor.ToRGBA8() : 0;
  const uint64_t hash =
      KeyHash().Add(text).Add(px).Add(key).Add(ol).Add(outlineKey).Add(face).Add(align).value();
  Entry* e = textures_.Find(hash);
  if (!e || e->text != text || e->size != px || e->color != key || e->outline != ol || e->outlineColor != outlineKey ||
      e->face != face || e->align != align)
    e = Build(hash, text, px, key, align, face, ol, outlineKey);
  if (!e || !e->texture) return false;
  e->usedInFrame = frame_;
  out.texture = e->texture.get();
  // Other texts have their colours baked in, so only the alpha is applied at draw time.
  out.tint = tinted ? ToSdl(color) : SDL_Color{255, 255, 255, ToSdl(color).a};
  // `at` refers to the letters' box without the outline. Centred at x = 200 with a width of 104
  // and an outline of 2, `inner` is 100, the letters start at 150 and the sprite at 148.
  const int inner = e->width - 2 * ol;
  float x = at.x - (align == TextAlign::Center ? inner * 0.5f : align == TextAlign::Right ? float(inner) : 0.f);
  // Whole pixels keep the letters as sharp as they were rasterised.
  out.dst = {float(std::lround(x) - ol), float(std::lround(at.y) - ol), float(e->width), float(e->height)};
  return true;
}

// Returns null only when the canvas can't be made, and then stores nothing. Other failures, and
// text with no width, store an entry without a texture, so the work isn't repeated on each draw
// while that entry stays cached.
SdlTextCache::Entry* SdlTextCache::Build(uint64_t hash, std::string_view text, int size, uint32_t color,
                                         TextAlign align, FontFace face, int outline, uint32_t outlineColor) {
  if (Entry* old = textures_.Find(hash)) {  // another key with the same hash: it makes way
    // The byte count is corrected first, since `old` is gone after the erase.
    bytes_ -= old->bytes;
    textures_.Erase(hash);
  }
  Entry entry;
  entry.text = std::string(text);
  entry.size = size;
  entry.color = color;
  entry.outline = outline;
  entry.outlineColor = outlineColor;
  entry.face = face;
  entry.align = align;
  TTF_Font* font = fonts_.Get(face, size);
  if (!font) return &textures_.Insert(hash, std::move(entry));
  auto unpack = [](uint32_t rgba) {
    return Color{float((rgba >> 24) & 255) / 255.f, float((rgba >> 16) & 255) / 255.f, float((rgba >> 8) & 255) / 255.f,
                 float(rgba & 255) / 255.f};
  };
  markup_.Parse(text, color == kTinted ? Color::White() : unpack(color));
  Layout(font);
  int widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  const int lineSkip = TTF_FontLineSkip(font), height = TTF_FontHeight(font);
  // The last line takes the full font height, the others the line skip: three lines with skip 20,
  // height 24 and outline 2 make 2 * 20 + 24 + 4 = 68.
  const int w = widest + 2 * outline, h = (int(lines_.size()) - 1) * lineSkip + height + 2 * outline;
  if (widest <= 0 || w > 16384 || h > 16384) {
    if (widest > 0) Log::WarnOnce("text-too-big", "a text is too large to draw (" + std::to_string(w) + " px wide)");
    return &textures_.Insert(hash, std::move(entry));
  }
  // BlendOver reads and writes 32-bit ARGB words, so the canvas must have this format.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  TTF_Font* outlined = outline > 0 ? fonts_.Get(face, size, outline) : nullptr;
  font = fonts_.Get(face, size);  // the outline font's opening may have made room by closing others
  const std::string& plain = markup_.plain();
  // Outline first (under), then the letters, line by line and run by run.
  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    TTF_Font* f = pass == 0 ? outlined : font;
    int y = 0;
    // Layout stored the widths in run order, so one counter, restarted for each pass, stays in
    // step with the runs.
    size_t widthIndex = 0;
    for (const Line& line : lines_) {
      int x = align == TextAlign::Center ? (widest - line.width) / 2 : align == TextAlign::Right ? widest - line.width : 0;
      for (size_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
        scratch_.assign(plain, runs_[i].start, runs_[i].length);
        SDL_Color c = pass == 0 ? ToSdl(unpack(outlineColor)) : ToSdl(runs_[i].color);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, scratch_.c_str(), c);
        // The outlined glyphs are `outline` larger on every side, so they start that much earlier.
        BlendOver(canvas, s, pass == 0 ? x : x + outline, pass == 0 ? y : y + outline);
        if (s) SDL_FreeSurface(s);
        // Both passes advance by the plain font's widths, and do so even if a run failed to
        // render, so outline and letters stay aligned.
        x += runWidths_[widthIndex++];
      }
      y += lineSkip;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (!tex) {
    Log::WarnOnce("text-texture", std::string("cannot make a text texture: ") + SDL_GetError());
    return &textures_.Insert(hash, std::move(entry));
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  entry.texture.reset(tex);
  entry.width = w;
  entry.height = h;
  entry.bytes = size_t(w) * size_t(h) * 4;
  ++created_;
  bytes_ += entry.bytes;
  Entry& stored = textures_.Insert(hash, std::move(entry));
  // Must come before Trim, which stops at an entry stamped with the current frame.
  stored.usedInFrame = frame_;
  Trim();  // never drops the entry just made: it is the newest
  return &stored;
}

void SdlTextCache::Trim() {
  // Drop the oldest until within both bounds, but never one placed this frame: it may still be
  // waiting to be drawn (the cache runs over its bounds for a frame rather than lose it).
  while (textures_.size() > 1 && (textures_.size() > kMaxEntries || bytes_ > kMaxBytes) &&
         textures_.Oldest()->usedInFrame != frame_) {
    bytes_ -= textures_.Oldest()->bytes;
    textures_.EraseOldest();
  }
}

// `created_` is kept, as it counts textures since start-up.
void SdlTextCache::Clear() {
  textures_.Clear();
  sizes_.Clear();
  bytes_ = 0;
}

}  // namespace rc
