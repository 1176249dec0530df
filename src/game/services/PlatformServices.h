#pragma once
// The platform services of one run of the game: the event sink behind the analytics,
// attribution and social-platform services, the remote configuration service, the desktop's
// notifications and the review service, with the long-lived objects that use them
// (RemoteConfig, NotificationManager, SocialEventsManager, IARManager) on one object that
// survives scene changes. Started by the boot step; ticks the services once a frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class DesktopNotifications;
class DesktopNotifier;
class EventSink;
class RemoteConfigService;

struct PlatformServiceOptions {
  std::filesystem::path dataDir;
  /// --remote-config: an http(s) URL or a local file; "" for the settings file's URL and the
  /// data folder's remote-config.json.
  std::string remoteConfig;
  /// Hand due reminders to the desktop too (never in headless runs).
  bool desktopNotifications = true;
};

class PlatformServices : public rc::Component {
 public:
  static constexpr const char* kRemoteConfigFile = "remote-config.json";
  static constexpr const char* kRemoteConfigCache = "remote-config-cache.json";

  /// Makes the services and the kept object. Main thread, before the first frame; once a run.
  static PlatformServices* Start(const PlatformServiceOptions& options);

  void Update() override;
  /// Hands the statics back to their local stand-ins and stops the services' threads (every
  /// event recorded so far is written first).
  void OnDestroy() override;

  std::shared_ptr<EventSink> sink;
  std::shared_ptr<RemoteConfigService> remoteConfig;
  std::shared_ptr<DesktopNotifications> notifications;
  std::shared_ptr<DesktopNotifier> notifier;
};
