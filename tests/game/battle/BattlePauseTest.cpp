// The battle's pause is held: it lasts while anyone holds it, each holder releases only its own
// hold, and an ended battle never runs again until the next one starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/BattlePause.h"
#include "game/battle/GameController.h"

namespace {

class BattlePauseTest : public ::testing::Test {
 protected:
  void SetUp() override { BattlePause::Reset(); }
  void TearDown() override { BattlePause::Reset(); }
  static bool Running() { return rc::Time::timeScale() == 1.f && !GameController::isPause && !BattlePause::IsPaused(); }
  static bool Stopped() { return rc::Time::timeScale() == 0.f && GameController::isPause && BattlePause::IsPaused(); }
};

TEST_F(BattlePauseTest, TheBattleRunsAgainOnlyWhenTheLastHolderLetsGo) {
  int resumed = 0;
  rc::Subscription s = BattlePause::resumedEvent().Subscribe([&] { ++resumed; });
  BattlePause::Hold popup = BattlePause::Take("pop-up");
  BattlePause::Hold pause = BattlePause::Take("pause panel");
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(BattlePause::Holders(), (std::vector<std::string>{"pop-up", "pause panel"}));

  popup.Release();
  EXPECT_TRUE(Stopped()) << "the pause panel still holds it";
  popup.Release();  // a second release of the same hold changes nothing
  EXPECT_TRUE(Stopped());
  {
    BattlePause::Hold copy = pause;  // a copy holds nothing: destroying it releases nothing
  }
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(resumed, 0);

  pause.Release();
  EXPECT_TRUE(Running());
  EXPECT_EQ(resumed, 1);

  {
    BattlePause::Hold scoped = BattlePause::Take("ad");
    BattlePause::Hold moved = std::move(scoped);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(scoped.held());
    EXPECT_TRUE(Stopped());
  }
  EXPECT_TRUE(Running()) << "a hold that goes with its owner is released";
  EXPECT_EQ(resumed, 2);
}

TEST_F(BattlePauseTest, AnEndedBattleNeverRunsAgainAndTheNextStartsClean) {
  BattlePause::Hold popup = BattlePause::Take("pop-up");
  BattlePause::EndBattle();
  popup.Release();
  EXPECT_TRUE(Stopped()) << "released after the end, the battle stays stopped";
  BattlePause::Hold late = BattlePause::Take("ad");
  late.Release();
  EXPECT_TRUE(Stopped());

  // A new battle: holds of the old one are stale and release nothing of the new one.
  BattlePause::Hold stale = BattlePause::Take("level banner");
  BattlePause::Reset();
  EXPECT_TRUE(Running());
  BattlePause::Hold fresh = BattlePause::Take("pause panel");
  stale.Release();
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(BattlePause::Holders(), std::vector<std::string>{"pause panel"});
}

}  // namespace
