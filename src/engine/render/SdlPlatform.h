#pragma once
// The desktop backend: an SDL window with an SDL_Renderer. Pumps SDL's events into the input
// queue, draws the world through the main camera and the interface overlay on top, holds the
// frame rate at 60, and writes screenshots. F11 toggles desktop full screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/app/Platform.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlEventTranslator.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/Tessellator.h"

namespace rc {

class SdlFontLibrary;
class SdlTextCache;
class SdlIconCache;
class SdlBatchRenderer;

class SdlPlatform final : public Platform {
 public:
  struct Settings {
    bool vsync = true;       ///< wait for the display's refresh in present
    bool holdTo60 = true;    ///< never run faster than 60 frames a second
    bool shapeAtlas = true;  ///< world strokes and discs from pre-drawn discs (else triangles only)
  };
  SdlPlatform() : SdlPlatform(Settings{}) {}
  explicit SdlPlatform(Settings settings);
  ~SdlPlatform() override;

  /// Opens the window (options' size, or full screen) and the renderer. False, with a log line,
  /// when no display can be opened; the caller then runs headless.
  bool Init(const AppOptions& options) override;
  /// Translates pending SDL events and hands each to the sink (InputQueue::Push unless set).
  /// False once the window is closed.
  bool PumpEvents() override;
  /// Draws the frame and presents it. Only after a successful Init.
  void Render() override;
  /// Writes the last rendered frame as a PNG at `path`.
  bool SaveScreenshot(const std::string& path) override;
  double Now() override;
  bool IsHeadless() const override { return false; }
  double LastWaitSeconds() const override { return lastWait_; }
  void Shutdown() override;

  /// Replaces where translated events go (tests); nullptr restores InputQueue::Push.
  void SetEventSink(std::function<void(const InputEvent&)> sink);
  void ToggleFullscreen();
  /// The renderer SDL chose ("opengl", "software", ...), for logs and benchmarks.
  std::string RendererName() const;

 private:
  void DrawFrame(RenderStats& stats);
  SDL_Surface* ReadPixels();
  void UpdateScreen();
  void HoldFrameRate();
  void CreateAtlasTexture();

  Settings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false, ttfStarted_ = false, imgStarted_ = false;
  std::unique_ptr<SdlFontLibrary> fonts_;
  std::unique_ptr<SdlTextCache> text_;
  std::unique_ptr<SdlIconCache> icons_;
  std::unique_ptr<SdlBatchRenderer> batcher_;
  std::function<void(const InputEvent&)> sink_;
  SdlEventTranslator translator_;
  std::vector<InputEvent> translated_;
  SceneDrawer drawer_;
  ShapeAtlas atlas_;
  SDL_Texture* atlasTexture_ = nullptr;
  Tessellator worldTessellator_, overlayTessellator_;
  DrawList world_, overlay_;
  RenderBatch batch_;
  int width_ = 0, height_ = 0;
  int64_t framesRendered_ = 0;
  int64_t captureFrame_ = -1;  // the frame the command line wants a screenshot of
  SDL_Surface* capture_ = nullptr;
  int64_t capturedFrame_ = -1;
  double lastWait_ = 0.0, nextFrameDue_ = 0.0;
};

}  // namespace rc
