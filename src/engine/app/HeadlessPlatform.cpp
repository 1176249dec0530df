#include <chrono>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"

namespace rc {

namespace {
class HeadlessPlatform final : public Platform {
 public:
  /// A run without a window has the interface's reference screen, so layouts and input
  /// scripts behave as on a 1920 x 1080 window.
  bool Init(const AppOptions&) override {
    InputQueue::SetScreen(1920, 1080, 96.f);
    return true;
  }
  bool PumpEvents() override { return true; }
  void Render() override {}
  bool SaveScreenshot(const std::string& path) override {
    spdlog::warn("no screenshot in a headless run ({})", path);
    return false;
  }
  double Now() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  bool IsHeadless() const override { return true; }
};
}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace rc
