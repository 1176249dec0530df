// The whole game in a real window on a private X server: an input script buys two miners and
// four swords on the first level and orders the attack; the enemy statue falls, the game quits
// once the battle's end has run, and the stored level has moved on. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../support/ChildProcess.h"
#include "../../support/TempFolder.h"
#include "../BattleHarness.h"
#include "engine/storage/KeyValueStore.h"
#include "game/hud/BattleHudBuilder.h"

// Plays a battle through a real window and checks the outcome from outside the game.
// PrivateXServer starts Xvfb and learns its display number; the test writes the taps to a script,
// runs the game on that display, then looks at the exit code, the screenshot and the stored
// profile. The server object must outlive the game's run, because its destructor ends the server.
extern char** environ;

namespace {

// An Xvfb of our own on whatever display number is free (-displayfd reports it).
class PrivateXServer {
 public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // The child inherits the pipe's write end under the same number, so the number can be passed
    // as text.
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, an Xvfb that dies early ends the read at once instead of
    // leaving poll to wait out its 10 seconds.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      // A failed spawn leaves the pid unspecified, so it is reset to keep the destructor from
      // signalling some other process.
      pid_ = -1;
      return false;
    }
    // Collects digits up to the newline, so "99\n" becomes display ":99". If nothing arrives,
    // Start fails but pid_ stays set, and the destructor still stops the server.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~PrivateXServer() {
    // The test matters because kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Makes one script line: frame 120 at 5, 6 for "attack" gives "120 tap 5 6  # attack".
std::string Tap(int frame, float x, float y, const char* what) {
  std::ostringstream s;
  s << frame << " tap " << x << " " << y << "  # " << what << "\n";
  return s.str();
}

TEST(BattleWindow, AScriptedPlayerWinsTheFirstLevelAndTheProfileMovesOn) {
  PrivateXServer x;
  if (!x.Start()) GTEST_SKIP() << "Xvfb is not available";
  battle_test::BattleAssets assets(battle_test::ScriptedField());
  rc::test::TempFolder data;
  ASSERT_FALSE(assets.root().empty());

  // Positions come from the HUD's own builder, so the taps follow its layout.
  const float row = BattleHudBuilder::BuyCenterY();
  std::string script = "# two miners, four swords, then attack\n";
  script += Tap(30, BattleHudBuilder::BuyCenterX(3), row, "miner");
  script += Tap(40, BattleHudBuilder::BuyCenterX(3), row, "miner");
  // The swords are tapped at frames 50, 60, 70 and 80, well before the attack order at 120.
  for (int i = 0; i < 4; ++i) script += Tap(50 + 10 * i, BattleHudBuilder::BuyCenterX(0), row, "sword");
  script += Tap(120, BattleHudBuilder::OrderCenterX(1), BattleHudBuilder::OrderCenterY(), "attack");
  const auto scriptFile = data.Write("battle.script", script);
  const auto shot = data / "frame.png";

  // The fixed step and seed keep the run repeatable, and the dummy audio driver spares it a sound
  // device. The screenshot falls 30 frames after the attack order.
  rc::test::ProcessResult r = rc::test::ChildProcess::Run(
      RIDGECROWN_GAME_EXE,
      {"--assets", assets.root().string(), "--data-dir", (data / "profile").string(), "--level", "0", "--fixed-step",
       "--seed", "3", "--window", "1280x720", "--input-script", scriptFile.string(), "--exit-on-battle-end",
       "--frames", "7200", "--screenshot", shot.string(), "--screenshot-frame", "150"},
      {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("window 1280x720"), std::string::npos) << "the game did not open its window:\n" << r.err;
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);

  auto store = rc::OpenSqliteStore((data / "profile" / "ridgecrown.db").string());
  // Level 0 is recorded as completed and level 1 as next; -1 would mean that nothing was stored.
  EXPECT_EQ(store->GetInt("completed_level", -1), 0) << r.err;
  EXPECT_EQ(store->GetInt("level", -1), 1);
}

}  // namespace
