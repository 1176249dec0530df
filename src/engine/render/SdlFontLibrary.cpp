/*
 * Loads the bytes of two font files and opens them with SDL_ttf on demand, one open font for each
 * combination of face, size and outline. Load must succeed for a face before Get can return it;
 * empty bytes mark a face with no font. Open fonts keep reading from those bytes, so the bytes may
 * change only after the fonts are closed.
 */
#include "engine/render/SdlFontLibrary.h"
#include "engine/app/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace rc {

namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool ReadAll(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// Whether SDL_ttf can read these bytes as a font at all.
bool Readable(const std::vector<char>& bytes) {
  // The 1 hands the stream to SDL_ttf, which closes it even when opening fails; the size 16 serves
  // only this trial.
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 16);
  if (!f) return false;
  TTF_CloseFont(f);
  return true;
}
}  // namespace

SdlFontLibrary::~SdlFontLibrary() { Close(); }

bool SdlFontLibrary::Load() {
  // Fonts from an earlier Load still read the old bytes, so they are closed before the bytes are
  // replaced.
  Close();
  std::string wanted[2];
  const std::string deps = std::string(BuildPaths::DepsDir()) + "/node_modules/@fontsource/";
  wanted[0] = deps + "lilita-one/files/lilita-one-latin-400-normal.woff2";
  wanted[1] = deps + "nunito/files/nunito-latin-800-normal.woff2";
  bool any = false;
  for (size_t i = 0; i < 2; ++i) {
    Face& face = faces_[i];
    if (!wanted[i].empty() && ReadAll(wanted[i], face.bytes) && Readable(face.bytes)) {
      face.path = wanted[i];
    } else {
      if (wanted[i].empty())
        Log::WarnOnce("font-fallback", std::string("no font folder in this build; text uses ") + kSystemFont);
      else
        Log::WarnOnce("font-fallback", "cannot read " + wanted[i] + "; text uses " + kSystemFont);
      if (ReadAll(kSystemFont, face.bytes) && Readable(face.bytes)) {
        face.path = kSystemFont;
      } else {
        // The last read may have left bytes that are no font; clearing them makes Get return
        // nullptr for this face.
        face.bytes.clear();
        Log::WarnOnce("font-none", std::string("cannot read ") + kSystemFont + " either; text is not drawn");
        continue;
      }
    }
    any = true;
  }
  return any;
}

TTF_Font* SdlFontLibrary::Get(FontFace face, int pixelSize, int outline) {
  const Face& f = faces_[FaceIndex(face)];
  if (f.bytes.empty()) return nullptr;
  // Clamped before the search, so requests for sizes 2 and 4 share one open font.
  pixelSize = std::clamp(pixelSize, 4, 400);
  outline = std::clamp(outline, 0, 64);
  // A counter of requests, not a time: the entry with the smallest lastUse is the one unused for
  // longest.
  ++clock_;
  for (Open& o : open_)
    if (o.face == face && o.size == pixelSize && o.outline == outline) {
      o.lastUse = clock_;
      return o.font;
    }
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size())), 1, pixelSize);
  if (!font) {
    Log::WarnOnce("font-open", std::string("cannot open a font size: ") + TTF_GetError());
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  // Room is made before the new font is added, so the new one cannot be the one closed. A pointer
  // from an earlier Get can be.
  if (open_.size() >= kMaxOpen) {
    auto oldest = std::min_element(open_.begin(), open_.end(), [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    open_.erase(oldest);
  }
  open_.push_back({face, pixelSize, outline, font, clock_});
  return font;
}

void SdlFontLibrary::Close() {
  for (Open& o : open_) TTF_CloseFont(o.font);
  open_.clear();
  for (Face& f : faces_) {
    f.bytes.clear();
    f.path.clear();
  }
}

}  // namespace rc
