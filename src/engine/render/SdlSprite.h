#pragma once
// A texture placed on screen: what the text and icon caches hand the batch renderer, which may
// hold it back to draw later with others (the texture stays alive for the frame).
#include <SDL2/SDL_render.h>

namespace rc {

struct SdlSprite {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};                    ///< window pixels
  SDL_Color tint{255, 255, 255, 255};  ///< colour and alpha modulation
};

}  // namespace rc
