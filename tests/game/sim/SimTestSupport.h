#pragma once
// What the simulator's tests share: an asset folder made of the test fixtures plus a small
// battle (tests/fixtures/sim: the battle scene with swordsmen and miners, three plain rigs,
// upgrade rows), the game booted on it, and a way to run ridgecrown-sim and read what it said.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../TempAssets.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/GameBoot.h"
#include "game/battle/LevelScene.h"
#include "game/core/MainModel.h"

namespace sim_test {

/// The fixture assets with the battle overlay, in a folder of their own for one test.
class SimAssets {
 public:
  SimAssets() : temp_(TempAssets::Fixtures()) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(RIDGECROWN_TEST_FIXTURES) / "sim", temp_.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(temp_.root() / "sounds");  // a silent game: no recipes, no complaint
    rc::SkeletonData::ClearCache();  // rigs are cached by name: read ours, not another test's
  }
  ~SimAssets() { rc::SkeletonData::ClearCache(); }
  const std::filesystem::path& root() const { return temp_.root(); }

  /// Boots the game on these assets with a memory store, as the simulator does.
  void Boot() const {
    rc::AppOptions o;
    o.headless = true;
    GameBoot::Boot(o, /*memoryStore=*/true);
    LevelScene::Register();
  }

 private:
  TempAssets temp_;
};

struct SimRun {
  int code = -1;
  std::string out, err;
  /// The lines of stderr.
  int ErrLines() const {
    int n = 0;
    for (char c : err) n += c == '\n';
    return n + (!err.empty() && err.back() != '\n');
  }
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs ridgecrown-sim with `args` (already quoted where needed), feeding `input` on stdin.
inline SimRun RunSim(const std::string& args, const std::string& input = "") {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("rc-sim-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::ofstream(dir / "in") << input;
  std::string cmd = std::string("'") + RIDGECROWN_SIM_EXE + "' " + args + " <'" + (dir / "in").string() + "' >'" +
                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  SimRun r;
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(dir / "out");
  r.err = ReadAll(dir / "err");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace sim_test
