#include "game/app/GameMain.h"

#include <iostream>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/app/AssetCheck.h"
#include "game/app/GameBoot.h"
#include "game/app/RenderTestScene.h"

int GameMain(const rc::AppOptions& options) {
  // The asset check reports one line per problem on stderr; routine info lines would mix in.
  rc::Log::Init(options.checkAssets && options.logLevel == "info" ? "warn" : options.logLevel.c_str());
  try {
    rc::Assets::SetRoot(options.assetsDir.empty() ? rc::Assets::DefaultRoot() : std::filesystem::path(options.assetsDir));
    // Before anything else starts, and never with a window: it runs in CI and without a display.
    if (options.checkAssets) return AssetCheck::Main(std::cout, std::cerr);
    rc::Random::InitState(options.seed.value_or(1));
    // The profile and the tables load before any window opens, so a broken asset exits at once.
    GameBoot::Boot(options, /*memoryStore=*/false);
    std::unique_ptr<rc::Platform> platform;
    if (!options.headless) {
      platform = rc::CreateSdlPlatform();
      if (!platform || !platform->Init(options)) {
        spdlog::warn("no window could be opened; running headless");
        platform.reset();
      }
    }
    if (!platform) {
      platform = rc::CreateHeadlessPlatform();
      platform->Init(options);
    }
    RegisterRenderTestScene();
    if (!options.scene.empty()) rc::Scene::LoadSceneImmediately(options.scene);
    int code = rc::Application::Run(options, std::move(platform));
    GameBoot::Shutdown();
    return code;
  } catch (const rc::AssetError& e) {
    spdlog::critical("{}", e.what());
    return 1;
  }
}
