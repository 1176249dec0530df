/*
 * Reads the two service URLs from the settings file, starting from default values so that a failed
 * step can return or skip without undoing anything.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/HttpRequest.h"

ServiceSettings ServiceSettings::Load(const std::filesystem::path& folder) {
  ServiceSettings s;
  const std::filesystem::path path = folder / kFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return s;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  // Malformed text parses to a discarded value, which is not an object either, so both cases end
  // here.
  if (!j.is_object()) {
    spdlog::warn("settings: {} is not a JSON object; the defaults apply", path.string());
    return s;
  }
  auto url = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // An empty string is accepted and leaves the URL empty, with no warning.
    if (!it->is_string() || (!it->get<std::string>().empty() && !HttpRequest::IsUrl(it->get<std::string>()))) {
      spdlog::warn("settings: {} in {} is not an http(s) URL: {}; ignored", key, path.string(), it->dump());
      return;
    }
    out = it->get<std::string>();
  };
  url("remoteConfigUrl", s.remoteConfigUrl);
  url("analyticsUrl", s.analyticsUrl);
  return s;
}
