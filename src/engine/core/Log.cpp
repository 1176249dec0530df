/*
 * Configures the process-wide spdlog logger once and remembers warning keys so that repeats are
 * dropped.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <unordered_set>

namespace rc::Log {

void Init(const char* level) {
  static std::once_flag once;
  std::call_once(once, [] {
    auto logger = spdlog::stderr_color_mt("ridgecrown");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    spdlog::set_default_logger(logger);
  });
  // Outside call_once, so a later Init can still change the level.
  spdlog::set_level(spdlog::level::from_str(level));
}

void WarnOnce(const std::string& key, const std::string& message) {
  static std::unordered_set<std::string> seen;
  if (seen.insert(key).second) spdlog::warn("{}", message);
}

}  // namespace rc::Log
