// ridgecrown-sim: plays normal battles headless with a scripted player and prints the outcome.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/app/AppOptions.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/app/GameBoot.h"
#include "game/battle/LevelScene.h"
#include "game/core/MainModel.h"
#include "game/sim/BattleRunner.h"
#include "game/sim/PlayerPolicy.h"

int main(int argc, char** argv) {
  CLI::App app{"Plays normal battles headless with a scripted player and prints the outcome.", "ridgecrown-sim"};
  BattleRunner::Options o;
  std::string assets;
  bool json = false;
  std::string logLevel = "warn";
  std::string policies;
  for (auto& n : PlayerPolicy::Names()) policies += (policies.empty() ? "" : ", ") + n;
  app.add_option("--level", o.level, "Normal level to play")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "Random seed (default 1)");
  app.add_option("--policy", o.policy, "Scripted player: " + policies);
  app.add_option("--max-seconds", o.maxSeconds, "Battle time limit (default 900)")->check(CLI::PositiveNumber);
  app.add_flag("--json", json, "Print one JSON object");
  app.add_option("--assets", assets, "Asset folder");
  app.add_option("--log-level", logLevel, "Log level on stderr (default warn)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "ridgecrown-sim: " << e.what() << "\n";
    return 2;
  }
  rc::Log::Init(logLevel.c_str());
  if (!PlayerPolicy::Create(o.policy, 1)) {
    std::cerr << "ridgecrown-sim: unknown policy '" << o.policy << "' (known: " << policies << ")\n";
    return 2;
  }
  try {
    if (!assets.empty()) rc::Assets::SetRoot(assets);
    rc::AppOptions boot;
    boot.assetsDir = assets;
    boot.headless = true;
    GameBoot::Boot(boot, /*memoryStore=*/true);
    LevelScene::Register();
    if (o.level >= MainModel::levelConfig.NumberOfConfig()) {
      std::cerr << "ridgecrown-sim: level " << o.level << " is outside the level table (0.."
                << MainModel::levelConfig.NumberOfConfig() - 1 << ")\n";
      return 2;
    }
    rc::Json result = BattleRunner::Run(o);
    if (json) {
      std::cout << result.dump() << "\n";
    } else {
      std::cout << "level " << o.level << " seed " << o.seed << " policy " << o.policy << ": winner "
                << result["winner"].get<std::string>() << " at " << result["seconds"].get<double>() << " s\n";
    }
  } catch (const rc::AssetError& e) {
    std::cerr << "ridgecrown-sim: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
