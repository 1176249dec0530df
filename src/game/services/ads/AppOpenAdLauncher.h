#pragma once
// Starts the app-open ad service once per run: kept across scenes, it initialises the service
// and, when the service is ready, asks AppOpenAdManager for the first ad (shown at launch).
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/services/ads/AppOpenAdService.h"

class AppOpenAdLauncher : public rc::Component {
 public:
  /// Creates the launcher's object over `service` (null: app-open ads stay off). One per run: a
  /// second call returns the first launcher.
  static AppOpenAdLauncher* Create(AppOpenAdService* service);
  static AppOpenAdLauncher* Instance() { return s_instance.Get(); }
  void OnDestroy() override;

 private:
  static inline rc::Ref<AppOpenAdLauncher> s_instance;
};
