#include "game/app/GameMain.h"

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/app/RenderTestScene.h"

int GameMain(const rc::AppOptions& options) {
  rc::Log::Init(options.logLevel.c_str());
  try {
    rc::Assets::SetRoot(options.assetsDir.empty() ? rc::Assets::DefaultRoot() : std::filesystem::path(options.assetsDir));
    rc::Random::InitState(options.seed.value_or(1));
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
    return rc::Application::Run(options, std::move(platform));
  } catch (const rc::AssetError& e) {
    spdlog::critical("{}", e.what());
    return 1;
  }
}
