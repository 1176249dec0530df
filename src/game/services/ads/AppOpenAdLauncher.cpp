/*
 * Hands the app-open service to AppOpenAdManager and starts its initialisation; from then on the
 * manager loads and shows ads without the launcher.
 */
#include "game/services/ads/AppOpenAdLauncher.h"

#include "engine/core/GameObject.h"
#include "game/services/ads/AppOpenAdManager.h"

AppOpenAdLauncher* AppOpenAdLauncher::Create(AppOpenAdService* service) {
  if (AppOpenAdLauncher* existing = Instance()) return existing;
  rc::GameObject* o = rc::Scene::CreateObject("AppOpenAdLauncher");
  rc::Scene::DontDestroyOnLoad(o);
  AppOpenAdLauncher* launcher = o->AddComponent<AppOpenAdLauncher>();
  s_instance = launcher;
  // Must precede Initialize: LoadAd returns without requesting anything while the manager has no
  // service.
  AppOpenAdManager::Instance().SetService(service);
  if (service) service->Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
  return launcher;
}

void AppOpenAdLauncher::OnDestroy() {
  if (s_instance.GetEvenIfDestroying() == this) s_instance.Reset();
}
