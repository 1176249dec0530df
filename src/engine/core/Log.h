#pragma once
// The platform log: spdlog writing to stderr in every executable (stdout is kept for reports).
#include <spdlog/spdlog.h>

namespace rc::Log {
/// Sets up the stderr logger; safe to call more than once. `level` is an spdlog level name.
void Init(const char* level = "info");
/// Logs `message` once per distinct `key` for the life of the process (repeated problems stay quiet).
void WarnOnce(const std::string& key, const std::string& message);
}  // namespace rc::Log
