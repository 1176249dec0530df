#include <chrono>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace rc {

namespace {
class HeadlessPlatform final : public Platform {
 public:
  bool Init(const AppOptions&) override { return true; }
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
