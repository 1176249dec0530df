// A fallen enemy statue ends the battle whether or not its rig could be loaded: with the rig the
// end follows its collapse animation, without it the end follows at once (it never hangs).
#include <gtest/gtest.h>

#include <filesystem>

#include "../BattleHarness.h"
#include "engine/anim/SkeletonData.h"
#include "game/units/Health.h"

using namespace rc;

namespace {

class StatueFallTest : public battle_test::BattleSceneTest {
 protected:
  void TearDown() override {
    SkeletonData::ClearCache();
    BattleSceneTest::TearDown();
  }
};

TEST_F(StatueFallTest, TheBattleEndsWhenTheEnemyStatueFallsWithOrWithoutItsRig) {
  const std::filesystem::path rig = assets().root() / "skeletons" / "statue.json";
  const std::filesystem::path aside = assets().root() / "statue.json.aside";
  for (bool withRig : {true, false}) {
    SCOPED_TRACE(withRig ? "with its rig" : "without a rig");
    if (!withRig) std::filesystem::rename(rig, aside);
    SkeletonData::ClearCache();
    LoadBattle(1);
    auto* gc = Scene::FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    Health* statue = gc->enemyStatue->GetComponent<Health>();
    bool ended = false;
    Subscription s = GameController::battleEndedEvent().Subscribe([&](bool won) { ended = won; });
    statue->TakeDamage(1e6f);
    EXPECT_TRUE(RunUntil([&] { return gc->battleEnded; }, 5.f));
    EXPECT_TRUE(ended);
    EXPECT_EQ(PlayerPrefController::GetLevel(), 2);
    if (!withRig) std::filesystem::rename(aside, rig);
    Time::SetTimeScale(1.f);
    Scene::ResetForTests();
  }
}

}  // namespace
