#pragma once
// What the application loop needs from a backend: events in, a frame out. The SDL backend
// draws and plays sound; the headless one does nothing, so tests and the simulator run the
// same game code.
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"

namespace rc {

class Platform {
 public:
  virtual ~Platform() = default;
  /// Opens the window (or nothing). False when the backend cannot start.
  virtual bool Init(const AppOptions& options) = 0;
  /// Reads input for this frame into the engine's input state. False once quit is requested.
  virtual bool PumpEvents() = 0;
  /// Draws the world and the interface as they stand after the frame.
  virtual void Render() = 0;
  /// Writes the last rendered frame as a PNG. False when it could not.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  /// Monotonic clock in seconds.
  virtual double Now() = 0;
  /// Seconds the last Render spent waiting for the display (vsync, holding to the frame rate)
  /// rather than working; the loop leaves them out of the frame's work time.
  virtual double LastWaitSeconds() const { return 0.0; }
  virtual bool IsHeadless() const = 0;
  virtual void Shutdown() {}
};

std::unique_ptr<Platform> CreateHeadlessPlatform();
/// The SDL window backend; nullptr when this build has none.
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace rc
