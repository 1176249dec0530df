#pragma once
// Collects what the platform log says while it lives, so a test can check that a problem was
// reported (and reported once).
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rc::test {

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Messages at `level` or above, oldest first.
  std::vector<std::string> Messages(spdlog::level::level_enum level = spdlog::level::warn) const {
    std::vector<std::string> out;
    for (const auto& m : sink_->last_raw())
      if (m.level >= level) out.emplace_back(m.payload.begin(), m.payload.end());
    return out;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace rc::test
