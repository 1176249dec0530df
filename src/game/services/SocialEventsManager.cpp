#include "game/services/SocialEventsManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/services/ISocialPlatformService.h"
#include "game/services/TrackingManager.h"

void SocialEventsManager::Awake() {
  rc::Scene::DontDestroyOnLoad(&gameObject());
  Activate();
}

void SocialEventsManager::Activate() {
  ISocialPlatformService& social = TrackingManager::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // Asked of the service in force when the platform answers, not of one captured now.
  social.Initialize([] { TrackingManager::Social().ActivateApp(); });
}

void SocialEventsManager::TrackingCompleteLevel(int level) {
  TrackingManager::Social().LogAppEvent("COMPLETE_LEVEL_" + std::to_string(level));
}
