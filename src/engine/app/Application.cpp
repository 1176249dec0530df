/*
 * Runs the game as a loop of timing, events, scene step and render, with the screenshot and frame
 * limit checked last. Run clears the static state first, so a Quit made before it has no effect;
 * one made during a frame lets that frame finish.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/MainThreadQueue.h"

namespace rc {

void Application::Quit(int code) {
  quit_ = true;
  exitCode_ = code;
}

int Application::Run(const AppOptions& options, std::unique_ptr<Platform> platform) {
  options_ = options;
  platform_ = platform.get();
  quit_ = false;
  exitCode_ = 0;
  frameTimes_.clear();
  MainThreadQueue::Install();  // background work delivers into every frame, headless too
  const bool fixed = options.fixedStep || platform->IsHeadless();
  double last = platform->Now();
  int64_t frame = 0;
  while (!quit_) {
    double begin = platform->Now();
    // A 3 s stall advances the game by only 0.1 s, which keeps one long frame from becoming one
    // huge step.
    float dt = fixed ? kFixedFrame : float(std::clamp(begin - last, 0.0, 0.1));
    last = begin;
    if (!platform->PumpEvents()) break;
    Scene::StepFrame(dt);
    platform->Render();
    ++frame;
    if (!platform->IsHeadless())
      frameTimes_.push_back(float(std::max(platform->Now() - begin - platform->LastWaitSeconds(), 0.0) * 1000.0));
    if (!options.screenshot.empty() && frame == options.screenshotFrame) {
      if (platform->SaveScreenshot(options.screenshot))
        spdlog::info("screenshot of frame {} written to {}", frame, options.screenshot);
    }
    if (options.frames >= 0 && frame >= options.frames) break;
  }
  platform->Shutdown();
  platform_ = nullptr;
  return exitCode_;
}

}  // namespace rc
