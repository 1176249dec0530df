#pragma once
// The player's (or a designer's) settings of the platform services: settings.json in the data
// folder, a JSON object. Missing file: every setting at its default. A value of the wrong kind
// is ignored with a warning, and keys this build does not know are left alone for others.
#include <filesystem>
#include <string>

struct ServiceSettings {
  static constexpr const char* kFile = "settings.json";

  std::string remoteConfigUrl;  ///< "remoteConfigUrl": where the remote configuration is fetched
  std::string analyticsUrl;     ///< "analyticsUrl": the collector events are uploaded to

  /// Reads `folder`/settings.json.
  static ServiceSettings Load(const std::filesystem::path& folder);
};
