#pragma once
// The game's two typefaces (display and body) opened with SDL_ttf at the pixel sizes asked for,
// plain or with an outline. Font files are read once into memory; opened sizes are kept, the
// least recently used closing first when many sizes are in use.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/render/DrawList.h"

namespace rc {

class SdlFontLibrary {
 public:
  SdlFontLibrary() = default;
  ~SdlFontLibrary();
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  /// Reads the font files (after TTF_Init), falling back to a system font with one log line.
  /// False when no font at all could be read: text then draws nothing.
  bool Load();
  /// `face` at `pixelSize` (clamped to 4..400) with an outline of `outline` pixels; nullptr when
  /// no font was loaded. The library owns the font; it stays valid until a later Get may close
  /// it (keep it only for the current text).
  TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
  /// Closes every font and forgets the files (before TTF_Quit).
  void Close();

  /// The file a face was read from, for logs and tests; empty when none.
  const std::string& PathOf(FontFace face) const { return faces_[FaceIndex(face)].path; }

 private:
  struct Face {
    std::string path;
    std::vector<char> bytes;
  };
  struct Open {
    FontFace face;
    int size, outline;
    TTF_Font* font;
    uint64_t lastUse;
  };
  static size_t FaceIndex(FontFace f) { return f == FontFace::Body ? 1 : 0; }
  static constexpr size_t kMaxOpen = 48;

  Face faces_[2];
  std::vector<Open> open_;
  uint64_t clock_ = 0;
};

}  // namespace rc
