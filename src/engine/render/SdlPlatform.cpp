/*
 * Owns the window, the renderer and what draws with them, and runs the cycle of events, drawing
 * and presenting. Init builds the parts in the order they depend on each other and Shutdown takes
 * them down again, also after an Init that stopped halfway. PumpEvents passes translated input to
 * the sink or the input queue. Render draws world and overlay into one batch, presents it, holds
 * the frame rate and publishes the figures. DrawFrame leaves the result unpresented, which lets
 * SaveScreenshot use it as well.
 */
#include "engine/render/SdlPlatform.h"
#include "engine/app/BuildPaths.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SdlBatchRenderer.h"
#include "engine/render/SdlFontLibrary.h"
#include "engine/render/SdlIconCache.h"
#include "engine/render/SdlTextCache.h"
#include "engine/render/TextMetrics.h"

namespace rc {

namespace {
constexpr double kFrame = 1.0 / 60.0;
// The window is cleared to this when no camera is looking at the world.
constexpr Color kNoCamera{0.08f, 0.09f, 0.11f, 1.f};

std::string IconSetPath() {
  return std::string(BuildPaths::DepsDir()) + "/node_modules/@iconify-json/game-icons/icons.json";
}
}  // namespace

SdlPlatform::SdlPlatform(Settings settings) : settings_(settings) {}

SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init(const AppOptions& options) {
  // SDL reads this hint when a texture is created, so it is set before there are any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touches arrive as fingers; mouse events made up from them would count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::warn("no display: {}", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  int w = options.windowWidth > 0 ? options.windowWidth : 1280, h = options.windowHeight > 0 ? options.windowHeight : 720;
  // A request for 720 x 1280 opens as 1280 x 720.
  if (h > w) {
    spdlog::warn("the battlefield needs a landscape window; opening {}x{} instead of {}x{}", h, w, w, h);
    std::swap(w, h);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Ridgecrown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    spdlog::warn("cannot open a window: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) {
    spdlog::warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    spdlog::warn("cannot draw in the window: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::WarnOnce("ttf", std::string("no text: ") + TTF_GetError());
  imgStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  // Created even when SDL_ttf did not start, because the text cache needs a library to refer to;
  // with nothing loaded, Get returns nullptr.
  fonts_ = std::make_unique<SdlFontLibrary>();
  if (ttfStarted_) fonts_->Load();
  text_ = std::make_unique<SdlTextCache>(renderer_, *fonts_);
  icons_ = std::make_unique<SdlIconCache>(renderer_, IconSetPath());
  // The batcher keeps references to both caches, so it is built after them and Shutdown destroys
  // it before them.
  batcher_ = std::make_unique<SdlBatchRenderer>(renderer_, *text_, *icons_);
  if (settings_.shapeAtlas) CreateAtlasTexture();
  // The measurer captures this object and uses text_, so it must be removed before either goes
  // away.
  TextMetrics::SetMeasurer([this](std::string_view t, float size, FontFace face) { return text_->Measure(t, size, face); });

  // Rendered frames are counted from 1, so -1 matches no frame and nothing is captured.
  captureFrame_ = options.screenshot.empty() ? -1 : options.screenshotFrame;
  framesRendered_ = 0;
  nextFrameDue_ = Now();
  UpdateScreen();
  spdlog::info("window {}x{} ({} renderer{})", width_, height_, RendererName(), settings_.vsync ? ", vsync" : "");
  return true;
}

void SdlPlatform::CreateAtlasTexture() {
  atlasTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas_.width(),
                                    atlas_.height());
  // The row length is in bytes: four for each RGBA pixel.
  if (atlasTexture_ && SDL_UpdateTexture(atlasTexture_, nullptr, atlas_.pixels().data(), atlas_.width() * 4) == 0) {
    SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlasTexture_, SDL_ScaleModeLinear);
    // The world is mostly thin strokes and small discs, where the atlas saves most triangles;
    // the interface is mostly large boxes, which a software rasterizer fills faster untextured.
    worldTessellator_ = Tessellator(Tessellator::Settings{1.f, 0.3f, &atlas_});
    // The texture and the tessellator that refers to the atlas are switched on together, since the
    // uv it produces are meaningful only with this texture.
    batcher_->SetAtlas(atlasTexture_);
    return;
  }
  // Without it every shape is drawn from plain triangles: slower, the same picture.
  spdlog::warn("no shape atlas texture ({}); drawing shapes from triangles only", SDL_GetError());
  if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
  atlasTexture_ = nullptr;
  // A default tessellator has no atlas, which matches the batcher drawing without a texture.
  worldTessellator_ = Tessellator();
  batcher_->SetAtlas(nullptr);
}

// The order matters: users go before what they use, fonts close before TTF_Quit, and textures are
// destroyed before the renderer, which would free them itself. Pointers and flags are reset, so a
// second call, such as the destructor's after a failed Init, finds nothing left to release.
void SdlPlatform::Shutdown() {
  TextMetrics::SetMeasurer(nullptr);
  batcher_.reset();
  if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
  atlasTexture_ = nullptr;
  if (text_) text_->Clear();
  if (icons_) icons_->Clear();
  text_.reset();
  icons_.reset();
  fonts_.reset();
  if (capture_) SDL_FreeSurface(capture_);
  capture_ = nullptr;
  if (ttfStarted_) TTF_Quit();
  if (imgStarted_) IMG_Quit();
  ttfStarted_ = imgStarted_ = false;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  // SDL's video stays up until the process ends: quitting it unloads the X11 and GL libraries,
  // and what they still held then reads as leaked. A later Init simply finds it running.
  videoStarted_ = false;
}

std::string SdlPlatform::RendererName() const {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
  return "no";
}

void SdlPlatform::UpdateScreen() {
  if (!renderer_) return;
  // The size in pixels of the drawing area, which can differ from the window's size on
  // high-density displays.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  float dpi = 0.f;
  // A density of 0 stands for unknown when the display cannot tell.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) dpi = 0.f;
  InputQueue::SetScreen(width_, height_, dpi);
}

void SdlPlatform::SetEventSink(std::function<void(const InputEvent&)> sink) { sink_ = std::move(sink); }

void SdlPlatform::ToggleFullscreen() {
  if (!window_) return;
  // SDL's desktop full screen flag includes the plain full screen bit, so this test is true for
  // both modes.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    spdlog::warn("cannot switch full screen: {}", SDL_GetError());
  UpdateScreen();
}

// Returns false once a quit event was seen, or when there is no window. The rest of the queue is
// still handled after a quit.
bool SdlPlatform::PumpEvents() {
  if (!window_) return false;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) running = false;
    // Done before translating, so whoever receives the resize event already finds the new screen
    // size in InputQueue.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
    int ww = 0, wh = 0;
    // Asked again for each event, since an earlier one may have switched full screen. SDL gives
    // mouse positions in these window units, so fingers scaled by them agree with the mouse.
    SDL_GetWindowSize(window_, &ww, &wh);
    translated_.clear();
    translator_.Translate(e, ww, wh, translated_);
    for (const InputEvent& ev : translated_) {
      // The key is still passed on below, so the game sees F11 as well.
      if (ev.kind == InputEventKind::KeyDown && ev.key == "F11") ToggleFullscreen();
      if (sink_) sink_(ev);
      else InputQueue::Push(ev);
    }
  }
  return running;
}

double SdlPlatform::Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void SdlPlatform::DrawFrame(RenderStats& stats) {
  UpdateScreen();
  const Vector2 size{float(width_), float(height_)};
  const Rect viewport{0.f, 0.f, size.x, size.y};
  Camera* camera = Camera::main();
  Color bg = camera ? camera->backgroundColor : kNoCamera;
  auto q = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, q(bg.r), q(bg.g), q(bg.b), 255);
  SDL_RenderClear(renderer_);

  batch_.Clear();
  world_.Clear();
  if (camera) {
    // World first, overlay second, into the same batch: ops are drawn in order, so the interface
    // ends up on top.
    drawer_.Fill(world_);
    stats.drawables = drawer_.lastOrder().size();
    worldTessellator_.Tessellate(world_, camera->ToScreen(size), batch_, &viewport);
  }
  RenderHooks::DrawOverlay(overlay_, size);
  // The overlay is already in window pixels, so it gets a default transform and not the camera's.
  overlayTessellator_.Tessellate(overlay_, ViewTransform{}, batch_, &viewport);
  if (batch_.unbalancedClips > 0)
    Log::WarnOnce("clip-balance", "a draw list pushed and popped clips unevenly; the extra ones were ignored");

  // The caches count textures over their whole life; the difference around Submit is this frame's
  // share, such as 43 - 40 = 3.
  const size_t madeBefore = text_->texturesCreated() + icons_->texturesCreated();
  batcher_->Submit(batch_, stats);
  stats.texturesCreated = text_->texturesCreated() + icons_->texturesCreated() - madeBefore;
  stats.cachedTextures = text_->cachedTextures() + icons_->cachedTextures();
}

// Reads the current back buffer into a new surface that the caller must free; nullptr when it
// cannot be made or read.
SDL_Surface* SdlPlatform::ReadPixels() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    spdlog::warn("cannot read the frame back: {}", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  // A window has no transparency; some back buffers leave junk in the alpha channel.
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface row may be longer than its pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
  }
  return s;
}

void SdlPlatform::Render() {
  if (!renderer_) return;
  const double begin = Now();
  RenderStats stats;
  DrawFrame(stats);
  ++framesRendered_;
  // The back buffer is undefined once presented, so the wanted frame is read before.
  if (framesRendered_ == captureFrame_) {
    if (capture_) SDL_FreeSurface(capture_);
    capture_ = ReadPixels();
    // Remembers which frame the capture shows, so SaveScreenshot can tell whether it is still the
    // latest one.
    capturedFrame_ = framesRendered_;
  }
  const double worked = Now();
  SDL_RenderPresent(renderer_);
  HoldFrameRate();
  const double end = Now();
  // Covers both the wait inside present and the delay added to hold the frame rate.
  lastWait_ = end - worked;
  stats.workMs = (worked - begin) * 1000.0;
  stats.presentMs = lastWait_ * 1000.0;
  RenderHooks::SetLastFrame(stats);
}

void SdlPlatform::HoldFrameRate() {
  if (!settings_.holdTo60) return;
  // The due time moves in fixed steps, not from the current time, so a delay that ran slightly
  // long is made up in the next frame.
  nextFrameDue_ += kFrame;
  double now = Now();
  if (now < nextFrameDue_) {
    // SDL_Delay takes whole milliseconds and the cast rounds down: 6.7 ms left becomes a delay of
    // 6.
    SDL_Delay(Uint32((nextFrameDue_ - now) * 1000.0));
  } else if (now > nextFrameDue_ + kFrame) {
    nextFrameDue_ = now;  // running late: start counting again rather than racing to catch up
  }
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  SDL_Surface* shot = nullptr;
  bool own = false;
  // The stored capture serves only while no newer frame has been rendered. It stays owned by this
  // object, so it is not freed below.
  if (capture_ && capturedFrame_ == framesRendered_) {
    shot = capture_;
  } else {
    // Not the frame asked for on the command line: draw it again and read it unpresented.
    RenderStats ignored;
    // This runs the overlay once more, but the figures are thrown away and the frame count stays,
    // so the last frame's statistics are untouched.
    DrawFrame(ignored);
    shot = ReadPixels();
    own = true;
  }
  if (!shot) return false;
  bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) spdlog::error("cannot write the screenshot {}: {}", path, IMG_GetError());
  if (own) SDL_FreeSurface(shot);
  return ok;
}

// The platform comes back without a window; until Init succeeds, Render does nothing and
// PumpEvents returns false.
std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace rc
