#pragma once
// Icons of the game-icons set by name ("crossed-swords"): the set's index is read once, on the
// first icon asked for; each (name, pixel size) is rendered from its SVG once, white, and
// tinted per draw. A name the set lacks is logged once and draws nothing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL2/SDL_render.h>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlSprite.h"

namespace rc {

class SdlIconCache {
 public:
  /// `iconsJson` is the set's icons.json; the renderer must outlive the cache (Clear first).
  SdlIconCache(SDL_Renderer* renderer, std::string iconsJson)
      : renderer_(renderer), path_(std::move(iconsJson)) {}
  SdlIconCache(const SdlIconCache&) = delete;
  SdlIconCache& operator=(const SdlIconCache&) = delete;

  /// Starts a frame: textures placed from now on stay alive until the next BeginFrame.
  void BeginFrame() { ++frame_; }
  /// Places icon `name` fitted (square, centred) into `box` (pixels), tinted. False when it
  /// cannot be drawn (unknown name, no icon set).
  bool Place(std::string_view name, Rect box, Color tint, SdlSprite& out);
  /// The icon's SVG document, white on transparent; empty for unknown names.
  std::string SvgOf(std::string_view name);

  size_t texturesCreated() const { return created_; }
  size_t cachedTextures() const { return textures_.size(); }
  void Clear();

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct Entry {
    std::string name;
    int size = 0;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;  // null when it could not be made
    uint64_t usedInFrame = 0;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void LoadIndex();
  const std::string* BodyOf(std::string_view name);

  static constexpr size_t kMaxEntries = 256;

  SDL_Renderer* renderer_;
  std::string path_;
  bool indexLoaded_ = false;
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> bodies_;
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> aliases_;
  LruCache<Entry> textures_;
  size_t created_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace rc
