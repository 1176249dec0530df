/*
 * Turns an icon name and a box into a sprite, rendering the icon's SVG to a texture when no cached
 * one fits. Place looks up the texture by name and pixel size; on a miss, SvgOf builds a document
 * from the body that BodyOf finds, loading the index first if needed. Textures used in the current
 * frame are kept through trimming, because the caller may draw them later in that frame.
 */
#include "engine/render/SdlIconCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <SDL2/SDL_image.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/KeyHash.h"

namespace rc {

void SdlIconCache::LoadIndex() {
  // Set before reading, so a missing or broken file is tried once and not again for each icon.
  indexLoaded_ = true;
  std::string text;
  try {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
      Log::WarnOnce("icons-missing", "no icon set at " + path_ + "; icons are not drawn");
      return;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Json j = Json::parse(text);
    for (auto& [name, icon] : j.at("icons").items())
      if (icon.is_object() && icon.contains("body") && icon["body"].is_string())
        bodies_.emplace(name, icon["body"].get<std::string>());
    if (j.contains("aliases") && j["aliases"].is_object())
      for (auto& [name, alias] : j["aliases"].items())
        if (alias.is_object() && alias.contains("parent") && alias["parent"].is_string())
          aliases_.emplace(name, alias["parent"].get<std::string>());
    spdlog::debug("{} icons read from {}", bodies_.size(), path_);
  } catch (const std::exception& e) {
    // An exception can come after some icons were stored; dropping them makes a broken set behave
    // like a missing one.
    bodies_.clear();
    aliases_.clear();
    Log::WarnOnce("icons-broken", "cannot read the icon set " + path_ + " (" + e.what() + "); icons are not drawn");
  }
}

const std::string* SdlIconCache::BodyOf(std::string_view name) {
  if (!indexLoaded_) LoadIndex();
  if (auto it = bodies_.find(name); it != bodies_.end()) return &it->second;
  // An alias is followed one step, to a name that has a body of its own. The returned pointer
  // leads into the map, which stays unchanged after loading.
  if (auto a = aliases_.find(name); a != aliases_.end())
    if (auto it = bodies_.find(a->second); it != bodies_.end()) return &it->second;
  return nullptr;
}

std::string SdlIconCache::SvgOf(std::string_view name) {
  const std::string* body = BodyOf(name);
  if (!body) return {};
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">";
  svg.reserve(svg.size() + body->size() + 16);
  // White, so a draw-time tint gives any colour.
  constexpr std::string_view kCurrent = "currentColor";
  size_t from = 0;
  // Copies the text between matches and replaces each match, so fill="currentColor" becomes
  // fill="#ffffff".
  for (size_t at; (at = body->find(kCurrent, from)) != std::string::npos; from = at + kCurrent.size()) {
    svg.append(*body, from, at - from);
    svg += "#ffffff";
  }
  svg.append(*body, from, std::string::npos);
  svg += "</svg>";
  return svg;
}

bool SdlIconCache::Place(std::string_view name, Rect box, Color tint, SdlSprite& out) {
  const float side = std::min(box.w, box.h);
  // Written as a negated comparison so that a side that is NaN is refused too.
  if (!(side >= 1.f) || name.empty() || !(tint.a > 0.f)) return false;
  // Sizes share whole-pixel textures: a side of 23.6 uses a 24 pixel texture, and a side of 1500
  // uses the 1024 one scaled up.
  const int px = std::clamp(int(std::lround(side)), 4, 1024);
  const uint64_t hash = KeyHash().Add(name).Add(px).value();
  Entry* e = textures_.Find(hash);
  // Different keys can have the same hash, so name and size are compared before the texture is
  // trusted.
  if (!e || e->name != name || e->size != px) {
    Entry entry;
    entry.name = std::string(name);
    entry.size = px;
    std::string svg = SvgOf(name);
    if (svg.empty()) {
      // With no icons loaded the warning for each name is held back, so a missing set does not log
      // once per icon.
      if (indexLoaded_ && !bodies_.empty())
        Log::WarnOnce("icon:" + entry.name, "no icon named '" + entry.name + "'; it is not drawn");
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
      SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, px, px) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
      }
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        ++created_;
      } else {
        Log::WarnOnce("icon-render:" + entry.name, "cannot draw icon '" + entry.name + "': " + SDL_GetError());
      }
    }
    // Stored even without a texture, so a name that failed is not rendered again while its entry
    // is cached.
    e = &textures_.Insert(hash, std::move(entry));
    e->usedInFrame = frame_;
    // Icons placed this frame may still be waiting to be drawn: they stay.
    while (textures_.size() > kMaxEntries && textures_.Oldest()->usedInFrame != frame_) textures_.EraseOldest();
  }
  e->usedInFrame = frame_;
  if (!e->texture) return false;
  auto q = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  out.texture = e->texture.get();
  out.tint = {q(tint.r), q(tint.g), q(tint.b), q(tint.a)};
  // Centres the square: a box of 100 x 40 gives side 40 and shifts x by 30.
  out.dst = {box.x + (box.w - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side};
  return true;
}

void SdlIconCache::Clear() { textures_.Clear(); }

}  // namespace rc
