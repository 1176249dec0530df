/*
 * Brings the game up in dependency order: save store, configuration, profile, fixed lists, then
 * sound. Services start separately, and shutdown saves the model before closing the audio.
 */
#include "game/app/GameBoot.h"

#include "engine/storage/DataDir.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SoundManager.h"
#include "game/core/FakePlayerConfig.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/PlatformServices.h"

namespace fs = std::filesystem;

fs::path GameBoot::StorePath(const rc::AppOptions& options) { return rc::DataDir::StorePath(options.dataDir); }

void GameBoot::Boot(const rc::AppOptions& options, bool memoryStore) {
  if (memoryStore) {
    // The store has to be in place before the model loads the profile further down.
    PlayerPrefController::SetStore(rc::CreateMemoryStore());
  } else {
    fs::path path = StorePath(options);
    spdlog::info("profile in {}", path.string());
    PlayerPrefController::SetStore(rc::OpenSqliteStore(path.string()));
  }

  const std::string questFile = std::string("config/") + GameConstant::DAILY_QUEST_ASSET + ".json";
  const std::string boardFile = std::string("config/") + FakePlayerConfig::ASSET + ".json";
  // Both files are read while the arguments are built, so a read that throws ends Boot before
  // LoadUserInfor runs.
  MainModel::LoadConfig("", rc::Assets::ReadFile(questFile), rc::Assets::ReadFile(boardFile),
                        rc::Assets::PathOf(questFile).string(), rc::Assets::PathOf(boardFile).string());
  MainModel::LoadUserInfor();
  MainModel::LoadGlobalData();

  rc::Audio::Init(options.headless);
  SoundManager::Create();
}

void GameBoot::StartServices(const rc::AppOptions& options) {
  PlatformServiceOptions services;
  services.dataDir = rc::DataDir::Resolve(options.dataDir);
  services.remoteConfig = options.remoteConfig;
  // Headless runs get no desktop notifications, just as Boot gives them silent audio.
  services.desktopNotifications = !options.headless;
  PlatformServices::Start(services);
}

void GameBoot::Shutdown() {
  // If Boot failed before the profile was loaded, saving is skipped, so a model that was never
  // filled can't overwrite stored progress.
  if (MainModel::IsProfileLoaded()) MainModel::SaveAllInfor();
  rc::Audio::Shutdown();
}
