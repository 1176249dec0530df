#pragma once
// A battle built in the test's own process from the scripted-battle fixture (tests/fixtures/e2e:
// an easy three-level table, a short field, an enemy that spawns nothing) with the shipped rigs
// and sounds, on a memory store, headless, with its interface. Pointer helpers come from the
// interface fixture and speak the 1920 x 1080 reference layout.
#include <filesystem>
#include <string>

#include "../engine/UiTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameBoot.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/AnalyticsLog.h"

namespace rc::test {

/// The fixture's asset folder assembled in a temporary folder: tests/fixtures/e2e plus the
/// shipped skeletons and sound recipes (the battle needs the rigs' animation events).
class BattleAssets {
 public:
  BattleAssets() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "rc-battle-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    fs::copy(fs::path(RIDGECROWN_TEST_FIXTURES) / "e2e", root_, fs::copy_options::recursive);
    for (const char* folder : {"skeletons", "sounds", "ui"}) {
      fs::path from = fs::path(RIDGECROWN_SOURCE_ASSETS) / folder;
      if (fs::exists(from)) fs::copy(from, root_ / folder, fs::copy_options::recursive);
    }
  }
  ~BattleAssets() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  BattleAssets(const BattleAssets&) = delete;
  BattleAssets& operator=(const BattleAssets&) = delete;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

class BattleSceneTest : public UiFixture {
 protected:
  static void SetUpTestSuite() { assets_ = new BattleAssets(); }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }

  void SetUp() override {
    UiFixture::SetUp();
    MainModel::ResetForTests();
    AnalyticsLog::ResetForTests();
    Random::InitState(1);
    oldRoot_ = Assets::Root();
    Assets::SetRoot(assets_->root());
    AppOptions options;
    options.headless = true;
    GameBoot::Boot(options, /*memoryStore=*/true);
    LevelScene::Register();
  }
  void TearDown() override {
    LevelScene::view = LevelScene::View::None;
    Scene::ResetForTests();
    Tweens::KillAll();
    Time::SetTimeScale(1.f);
    GameController::isPause = false;
    Audio::Shutdown();
    Assets::SetRoot(oldRoot_);
    MainModel::ResetForTests();
    UiFixture::TearDown();
  }

  /// Loads the battle of `level` (with its interface) and runs its first frame.
  void LoadBattle(int level, LevelScene::View view = LevelScene::View::Interface) {
    PlayerPrefController::SetLevel(level);
    LevelScene::view = view;
    Scene::LoadSceneImmediately(LevelScene::kName);  // reloads (Continue) build the same
    Frame();
    player = Scene::FindObjectOfType<PlayerController>();
  }
  /// Frames of 1/60 s until `done` holds or `seconds` of game time have passed; true if it held.
  template <class Pred> bool RunUntil(Pred done, float seconds) {
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  PlayerController* player = nullptr;
  static inline BattleAssets* assets_ = nullptr;

 private:
  std::filesystem::path oldRoot_;
};

}  // namespace rc::test
