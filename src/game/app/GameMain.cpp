#include "game/app/GameMain.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <iostream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SoundExport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Panels.h"
#include "game/app/AssetCheck.h"
#include "game/app/FrameTimeReport.h"
#include "game/app/GameBoot.h"
#include "game/app/PanelViewScene.h"
#include "game/app/RenderTestScene.h"
#include "game/app/UiGalleryScene.h"
#include "game/battle/BattleScenario.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/AdOffers.h"
#include "game/services/HttpRequest.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ads/AdServices.h"
#include "game/sim/PlayerPolicy.h"
#include "game/sim/PolicyDriver.h"

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// What the command line adds to every battle the game loads: a scripted player, a prepared
// scenario. A battle loaded again (Continue) gets them again.
void AddBattleExtras(const rc::AppOptions& options) {
  if (!options.autoplay.empty()) {
    auto* driver = rc::Scene::CreateObject("Autoplay")->AddComponent<PolicyDriver>();
    driver->policy = PlayerPolicy::Create(options.autoplay, unsigned(options.seed.value_or(1)));
  }
  if (!options.scenario.empty())
    rc::Scene::CreateObject("Scenario")->AddComponent<BattleScenario>()->scenario = options.scenario;
}

// --print-settings: frames run (headless, nothing drawn) until the remote configuration has been
// fetched and parsed, or its fetch has timed out, then the model's remote settings are printed.
int PrintSettings() {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);  // far past the fetch's own time-out
  while (!RemoteConfig::IsParsed() && Clock::now() < giveUp) {
    rc::Scene::StepFrame(rc::Application::kFixedFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!RemoteConfig::IsParsed()) RemoteConfig::ParseData();
  std::cout << RemoteConfig::ModelSettings().dump(2) << std::endl;
  return 0;
}

// Ends a run however it ends (a usage error, a broken asset, the last frame): every object goes
// while the engine's tables still exist, then the profile is saved and the sound closed.
class SessionEnd {
 public:
  ~SessionEnd() {
    rc::Scene::Clear();
    if (booted) GameBoot::Shutdown();
  }
  bool booted = false;
};

}  // namespace

int GameMain(const rc::AppOptions& options) {
  // The asset check and a sound export report on stdout; routine info lines would mix in.
  const bool tool = options.checkAssets || !options.renderSound.empty();
  rc::Log::Init(tool && options.logLevel == "info" ? "warn" : options.logLevel.c_str());
  if (!options.autoplay.empty() && !PlayerPolicy::Create(options.autoplay, 1)) {
    std::cerr << "ridgecrown: --autoplay: no policy named '" << options.autoplay << "' (there are "
              << Joined(PlayerPolicy::Names()) << ")\n";
    return 2;
  }
  if (!options.scenario.empty()) {
    auto names = BattleScenario::Names();
    if (std::find(names.begin(), names.end(), options.scenario) == names.end()) {
      std::cerr << "ridgecrown: --scenario: no scenario named '" << options.scenario << "' (there are "
                << Joined(names) << ")\n";
      return 2;
    }
  }
  if (!options.remoteConfig.empty() && !HttpRequest::IsUrl(options.remoteConfig)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.remoteConfig, ec)) {
      std::cerr << "ridgecrown: --remote-config: '" << options.remoteConfig
                << "' is neither an http(s) URL nor a file\n";
      return 2;
    }
  }
  SessionEnd end;
  try {
    rc::Assets::SetRoot(options.assetsDir.empty() ? rc::Assets::DefaultRoot() : std::filesystem::path(options.assetsDir));
    // Before anything else starts, and never with a window: it runs in CI and without a display.
    if (options.checkAssets) return AssetCheck::Main(std::cout, std::cerr);
    if (!options.renderSound.empty()) return rc::SoundExport::Run(options.renderSound, options.out, std::cout, std::cerr);
    rc::Random::InitState(options.seed.value_or(1));
    rc::Input::Install();
    // A broken script is a usage error: refuse it before anything is opened.
    if (!options.inputScript.empty()) {
      std::string error = rc::InputScript::Load(options.inputScript);
      if (!error.empty()) {
        std::cerr << "ridgecrown: " << error << "\n";
        return 2;
      }
    }
    // The profile and the tables load before any window opens, so a broken asset exits at once.
    end.booted = true;
    GameBoot::Boot(options, /*memoryStore=*/false);
    GameBoot::StartServices(options);
    if (options.printSettings) return PrintSettings();
    if (options.level) {
      const int last = MainModel::levelConfig.NumberOfConfig() - 1;
      if (*options.level > last) {
        std::cerr << "ridgecrown: --level: levels go from 0 to " << last << ", got " << *options.level << "\n";
        return 2;
      }
      // Played as the stored level, so winning it moves the profile on as a normal battle does.
      PlayerPrefController::SetLevel(*options.level);
    }
    // A panel alone is checked before any window opens.
    if (!options.panel.empty()) {
      if (!options.scene.empty()) {
        std::cerr << "ridgecrown: --panel: shows a panel alone; it cannot start in --scene " << options.scene << " too\n";
        return 2;
      }
      if (!rc::Panels::Exists(options.panel)) {
        std::cerr << "ridgecrown: --panel: no panel named '" << options.panel << "' (there are "
                  << Joined(rc::Panels::Names()) << ")\n";
        return 2;
      }
      PanelViewScene::panelName = options.panel;
    }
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
    // Only a window pays for drawing the battle; without one the interface still takes input.
    LevelScene::view = platform->IsHeadless() ? LevelScene::View::Interface : LevelScene::View::Full;
    // The long-lived ad services, kept across every scene, before the first one loads. A tool
    // scene (a panel alone, the gallery, the render test) is left without ads.
    const bool toolScene = !options.panel.empty() || options.scene == "ui-gallery" || options.scene == "render-test";
    AdServices::Start(options, !platform->IsHeadless() && !toolScene);
    RegisterRenderTestScene();
    RegisterUiGalleryScene();
    PanelViewScene::Register();
    LevelScene::Register();
    if (options.dev) AdOffers::UseDevelopmentService();  // rewarded videos skipped and paid at once
    rc::Subscription extras = rc::Scene::sceneLoaded().Subscribe([&options](const std::string& name) {
      if (name == LevelScene::kName) AddBattleExtras(options);
    });
    rc::Subscription quitAtEnd;
    if (options.exitOnBattleEnd)
      quitAtEnd = GameController::battleEndedEvent().Subscribe([](bool) { rc::Application::Quit(0); });
    std::string first = options.scene.empty() ? std::string(LevelScene::kName) : options.scene;
    if (!options.panel.empty()) first = PanelViewScene::kName;
    rc::Scene::LoadSceneImmediately(first);
    if (rc::Scene::activeSceneName() != first) {
      std::cerr << "ridgecrown: --scene: no scene named '" << first << "'\n";
      platform->Shutdown();
      return 2;
    }
    int code = rc::Application::Run(options, std::move(platform));
    if (options.reportFrameTimes) std::cout << FrameTimeReport::Format(rc::Application::frameTimes()) << std::endl;
    return code;
  } catch (const rc::AssetError& e) {
    spdlog::critical("{}", e.what());
    return 1;
  }
}
