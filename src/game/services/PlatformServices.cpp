/*
 * Builds the services, publishes them through static setters and only then adds the components
 * that use them. One kept object owns the services, ticks the configuration service and the sink
 * each frame, and on destruction withdraws the statics before it releases its own pointers. The
 * three event services share one sink; due notifications are driven by NotificationManager, not
 * from here.
 */
#include "game/services/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/services/DesktopNotifications.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/EventSink.h"
#include "game/services/HttpRequest.h"
#include "game/services/IARManager.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/services/LocalAttributionService.h"
#include "game/services/LocalSocialPlatformService.h"
#include "game/services/NotificationManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/ReminderToast.h"
#include "game/services/ServiceClock.h"
#include "game/services/ServiceSettings.h"
#include "game/services/SocialEventsManager.h"
#include "game/services/TrackingManager.h"

namespace fs = std::filesystem;

PlatformServices* PlatformServices::Start(const PlatformServiceOptions& options) {
  const ServiceSettings settings = ServiceSettings::Load(options.dataDir);

  RemoteConfigSources sources;
  sources.cacheFile = options.dataDir / kRemoteConfigCache;
  // A URL in the option is used as the server, any other non-empty text as a file, and an empty
  // option falls back to the settings' URL.
  if (HttpRequest::IsUrl(options.remoteConfig)) {
    sources.url = options.remoteConfig;
  } else if (!options.remoteConfig.empty()) {
    sources.file = options.remoteConfig;  // the command line's file replaces the settings' server
  } else {
    sources.url = settings.remoteConfigUrl;
  }
  std::error_code ec;
  // Applies whenever no file was chosen, so a remote-config.json in the data folder is set as a
  // source even next to a URL. With the error_code argument, exists reports a failed lookup as
  // false instead of throwing.
  if (sources.file.empty() && fs::exists(options.dataDir / kRemoteConfigFile, ec))
    sources.file = options.dataDir / kRemoteConfigFile;

  EventSinkOptions sinkOptions;
  sinkOptions.folder = options.dataDir;
  sinkOptions.collectorUrl = settings.analyticsUrl;

  rc::GameObject* holder = rc::Scene::CreateObject("PlatformServices");
  rc::Scene::DontDestroyOnLoad(holder);
  auto* services = holder->AddComponent<PlatformServices>();
  services->sink = std::make_shared<EventSink>(sinkOptions);
  services->remoteConfig = std::make_shared<RemoteConfigService>(sources);
  if (options.desktopNotifications) {
    // When no program is found, `notifier` stays null and reminders appear only as the in-game
    // toast.
    std::string program = DesktopNotifier::FindNotifySend();
    if (!program.empty()) services->notifier = std::make_shared<DesktopNotifier>(program);
  }
  // Held weakly so that the callback is not a further owner: once the notifier has been released,
  // a late reminder finds null and skips the desktop.
  std::weak_ptr<DesktopNotifier> notifier = services->notifier;
  services->notifications = std::make_shared<DesktopNotifications>(
      [](const std::string& title, const std::string& text) { ReminderToast::Show(title, text); },
      [notifier](const std::string& title, const std::string& text) {
        if (auto n = notifier.lock()) n->Show(title, text);
      });

  // The setters must run before the AddComponent calls below: NotificationManager's Awake, for
  // one, returns without scheduling anything when its service is null.
  TrackingManager::SetServices(std::make_shared<LocalAnalyticsService>(services->sink),
                               std::make_shared<LocalAttributionService>(services->sink),
                               std::make_shared<LocalSocialPlatformService>(services->sink));
  RemoteConfig::SetService(services->remoteConfig);
  NotificationManager::SetService(services->notifications);

  // Their Awake runs now: defaults registered, reminder scheduled, activation reported.
  holder->AddComponent<RemoteConfig>();
  holder->AddComponent<NotificationManager>();
  holder->AddComponent<SocialEventsManager>();
  holder->AddComponent<IARManager>();
  spdlog::info("services: events in {}{}", (options.dataDir / EventSink::kLogFile).string(),
               sinkOptions.collectorUrl.empty() ? "" : ", uploaded to " + sinkOptions.collectorUrl);
  return services;
}

void PlatformServices::Update() {
  // One reading serves both ticks, so they work with the same time within a frame.
  const double now = ServiceClock::Now();
  if (remoteConfig) remoteConfig->Tick(now);
  if (sink) sink->Tick(now);
}

void PlatformServices::OnDestroy() {
  // The static is cleared only if it still points at this object's service; one that was set in
  // its place since then is kept.
  if (RemoteConfig::service() == remoteConfig.get()) RemoteConfig::SetService(nullptr);
  if (NotificationManager::service() == notifications.get()) NotificationManager::SetService(nullptr);
  // The event services are co-owners of the sink, so `sink.reset()` below can destroy it only once
  // they have been let go.
  TrackingManager::SetServices(nullptr, nullptr, nullptr);
  remoteConfig.reset();
  notifications.reset();
  notifier.reset();
  sink.reset();
}
