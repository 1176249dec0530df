/*
 * Attaches a ring buffer to spdlog's default logger on construction and detaches it on
 * destruction; the queries read that buffer.
 */
#pragma once
// Test helper: records what the game logs at warning level or above while it is alive.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class LogCapture {
 public:
  // Holds the latest 256 messages, so counts cannot exceed that. The pattern keeps the message
  // text alone, without time or level that a search could hit.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    sink_->set_level(spdlog::level::warn);
    sink_->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  // A copy would share the sink, and the first destructor to run would detach it for both.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const { return sink_->last_formatted(); }
  /// Lines that contain `text`.
  size_t Count(const std::string& text) const {
    auto lines = Lines();
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  size_t Size() const { return Lines().size(); }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};
