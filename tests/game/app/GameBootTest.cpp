/*
 * Boots the game headlessly and checks what lands in the shared MainModel, then checks that
 * damaged assets stop the boot with an error that names the file and the field. The scene, the
 * model and the asset root belong to the whole process, so the fixture resets or restores them
 * around each test. Tests that damage an asset work on a temporary copy and leave the fixture
 * folder unchanged. The last test starts the real executable instead and judges it by exit status
 * and error output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "game/app/GameBoot.h"
#include "game/app/SoundManager.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtureAssets = fs::path(RIDGECROWN_TEST_FIXTURES) / "assets";

// A copy of the fixture assets in a fresh temporary folder, removed afterwards.
class AssetCopy {
 public:
  // Two random numbers in the folder name keep copies of parallel runs apart. The recursive option
  // is needed because the files sit in subfolders such as config, which a plain copy would leave
  // out.
  AssetCopy() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("rc-boot-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    fs::copy(kFixtureAssets, dir_ / "assets", fs::copy_options::recursive);
  }
  ~AssetCopy() {
    // The error_code overload reports a failed removal without throwing, and an exception leaving
    // a destructor would end the test process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path assets() const { return dir_ / "assets"; }
  fs::path root() const { return dir_; }
  // Swaps the first occurrence of a text in one asset file. If the text is missing, the assertion
  // returns from this method with the file untouched, and the calling test carries on with a
  // recorded failure.
  void Replace(const std::string& relative, const std::string& from, const std::string& to) const {
    fs::path p = assets() / relative;
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // a boot reads it.
    std::ofstream(p, std::ios::trunc) << text;
  }

 private:
  fs::path dir_;
};

class GameBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    // The old root has to be read before it is replaced, because TearDown puts it back for the
    // suites that run later in the same process.
    oldRoot_ = rc::Assets::Root();
    rc::Assets::SetRoot(kFixtureAssets);
    options_.headless = true;
  }
  void TearDown() override {
    rc::Scene::ResetForTests();
    rc::Audio::Shutdown();
    rc::Assets::SetRoot(oldRoot_);
    MainModel::ResetForTests();
  }
  fs::path oldRoot_;
  rc::AppOptions options_;
};

TEST_F(GameBootTest, LoadsTablesProfileAndListsAndStartsTheSoundPlayer) {
  PlayerPrefController::Store().SetInt("total_gold", 77);  // not kept: boot opens its own store
  GameBoot::Boot(options_, /*memoryStore=*/true);

  EXPECT_TRUE(MainModel::IsProfileLoaded());
  // Zero instead of 77 shows that boot replaced the store written above.
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
  ASSERT_EQ(MainModel::levelConfig.NumberOfConfig(), 3);
  ASSERT_EQ(MainModel::levelConfig.NumberOfZombieConfig(), 2);
  // The names carry their index, so this also checks that the levels keep their order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MainModel::levelConfig.configs[size_t(i)].enemySpawnerConfig->name, "Level " + std::to_string(i));
  EXPECT_EQ(MainModel::levelConfig.zombieLevels[1].enemySpawnerConfig->name, "Level_Zombie_1");
  EXPECT_GT(MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::Health), 0.f);
  EXPECT_EQ(MainModel::troopUnlockManager.GetCondidtion(CharacterClass::Wizard), 5);
  EXPECT_FALSE(MainModel::mapConfigManager.configs.empty());
  EXPECT_NE(MainModel::questConfig.GetItem(13), nullptr);
  EXPECT_FALSE(MainModel::fakePlayerConfig.leaderboard.empty());
  EXPECT_EQ(MainModel::listTips.size(), 3u);
  EXPECT_NE(SoundManager::Instance(), nullptr);
}

// The test levels are looked up at each query, not copied at boot. Mapping "1" to "1b" makes level
// 1 report the reward 999, and clearing the map brings its own reward back without a second boot.
TEST_F(GameBootTest, TestLevelsFromTheRemoteValuesApplyAfterBoot) {
  GameBoot::Boot(options_, true);
  int normal = MainModel::levelConfig.GetGoldReward(1);
  MainModel::testLevels["1"] = "1b";  // arrives later, as the remote configuration does
  EXPECT_EQ(MainModel::levelConfig.GetGoldReward(1), 999);
  MainModel::testLevels.clear();
  EXPECT_EQ(MainModel::levelConfig.GetGoldReward(1), normal);
}

TEST_F(GameBootTest, ABrokenAssetStopsTheBootNamingFileAndField) {
  // A case that names no field is checked by file alone. In the Leaderboard case the first brace
  // becomes a bracket, which leaves its pair mismatched, so no single field is to blame.
  struct Case {
    std::string file, from, to, fileInError, field;
  } cases[] = {
      {"config/BaseStat.json", "\"value\": 100}", "\"value\": \"lots\"}", "BaseStat.json", "statCharacterClasses[0].stats[0].value"},
      {"config/DailyQuests.json", "\"condition\": 2,", "", "DailyQuests.json", "quests[0].condition"},
      {"config/Leaderboard.json", "{", "[", "Leaderboard.json", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // SetUp runs once per test, not once per case, so the model is reset here too. A profile left
    // over from elsewhere would spoil the last check of the loop.
    MainModel::ResetForTests();
    AssetCopy copy;
    copy.Replace(c.file, c.from, c.to);
    rc::Assets::SetRoot(copy.assets());
    try {
      GameBoot::Boot(options_, true);
      ADD_FAILURE() << "booted";
    } catch (const rc::AssetError& e) {
      EXPECT_NE(e.file().find(c.fileInError), std::string::npos) << e.what();
      if (!c.field.empty()) {
        EXPECT_EQ(e.field(), c.field) << e.what();
      }
    }
    EXPECT_FALSE(MainModel::IsProfileLoaded()) << "no profile read, so nothing can be saved over it";
  }
}

TEST_F(GameBootTest, TheGameExitsOneAndNamesTheBrokenFile) {
  AssetCopy copy;
  copy.Replace("config/TroopUnlockManager.json", "\"levelToUnlock\": 5", "\"levelToUnlock\": \"five\"");
  fs::path err = copy.root() / "stderr.txt";
  std::string cmd = std::string("\"") + RIDGECROWN_GAME_EXE + "\" --headless --frames 2 --assets \"" +
                    copy.assets().string() + "\" --data-dir \"" + (copy.root() / "data").string() + "\" 2>\"" +
                    err.string() + "\"";
  // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after
  // WIFEXITED has confirmed a normal exit, hence the assertion first.
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("TroopUnlockManager.json"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("levelToUnlock"), std::string::npos) << ss.str();
}

}  // namespace
