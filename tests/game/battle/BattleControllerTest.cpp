// The battle controller and the statues: set-up per level, the gold income, the statue's break
// stages and bonus, its collapse, and the result stored at the end of a battle.
#include "../BattleHarness.h"

namespace {

// Adds two statue helpers to the shared battle harness. Many tests here start several battles in a
// loop, so state that outlives a battle, such as stored keys and the analytics log, is reset by
// hand where a case depends on it.
class BattleControllerTest : public battle_test::BattleTest {
 protected:
  /// The statue's skeleton's current animation.
  std::string StatueAnimation(bool playerSide) const {
    return StatueHealth(playerSide).gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true)->GetCurrentAnimationName();
  }
  /// Brings a statue down and runs until the end routine has finished.
  bool Topple(bool playerSide) {
    // The extra 50 points take the statue below zero whatever health it has left. The result is
    // false if the battle has not ended within five seconds, so callers should assert on it.
    Health& h = StatueHealth(playerSide);
    h.TakeDamage(h.healthPoints + 50.f);
    return RunUntil([&] { return game().battleEnded; }, 5.f);
  }
};

// Level 0 starts without miners and the later levels with two. On level 4 the start also marks the
// upgrade tutorial as done.
TEST_F(BattleControllerTest, EachLevelStartsWithItsOwnSetUp) {
  struct Case {
    int level;
    size_t freeMiners;
    int tutDone;
  } cases[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    AnalyticsLog::ResetForTests();
    // Set back to 0 for each case, so that a 1 read afterwards can only come from this level's
    // start.
    PlayerPrefController::SetUpgradeTutDone(0);
    StartLevel(c.level);
    Run(1.f);
    EXPECT_EQ(game().level, c.level);
    EXPECT_EQ(Units(true, CharacterClass::Miner).size(), c.freeMiners);
    EXPECT_EQ(player().numberOfTroops, int(c.freeMiners));
    EXPECT_FALSE(game().playerBoughtMiner) << "free miners are not bought ones";
    EXPECT_EQ(PlayerPrefController::GetUpgradeTutDone(), c.tutDone);
    EXPECT_FLOAT_EQ(enemy().coins, MainModel::levelConfig.GetEnemyBonusCoin(c.level) + 500.f);
    EXPECT_TRUE(AnalyticsLog::Contains("LEVEL_START")) << "every level reports its start";
    AudioHelper* music = SoundManager::Instance()->music();
    EXPECT_TRUE(music && music->clip() == "music_war" && music->loop());
    SoundManager::StopMusic();  // the next battle starts its own
  }
}

TEST_F(BattleControllerTest, IncomeIsPaidOnceWhenTheTimerCrossesTheIntervalAndRestartsFromZero) {
  StartLevel(2);
  const float playerCoins = player().coins, enemyCoins = enemy().coins;
  // Placed just before the payment: 4.9 s plus a frame of 0.3 s gives 5.2 s, which crosses the
  // interval once.
  game().addCoinTimer = 4.9f;
  Frame(0.3f);
  EXPECT_FLOAT_EQ(player().coins, playerCoins + float(game().coinToAdd));
  EXPECT_FLOAT_EQ(enemy().coins, enemyCoins + float(game().coinToAdd));
  EXPECT_FLOAT_EQ(game().addCoinTimer, 0.f) << "the 0.2 s beyond the interval is not carried over";
  // If the 0.2 s were carried over, the next payment would fall within this stretch, since it
  // stops just 0.1 s short of a full interval. The 0.2 s that follow then cross it.
  Run(game().timeToAddCoin - 0.1f);
  EXPECT_FLOAT_EQ(player().coins, playerCoins + float(game().coinToAdd));
  Run(0.2f);
  EXPECT_FLOAT_EQ(player().coins, playerCoins + 2.f * float(game().coinToAdd));
}

// Levels 0 to 2 keep the health set on the enemy statue's template, while from level 3 on it gets
// the base value, as the player's statue does on each level tested.
TEST_F(BattleControllerTest, TheEnemyStatueIsWeakerOnTheFirstThreeLevels) {
  struct Case {
    int level;
    bool weakEnemy;
  } cases[] = {{0, true}, {2, true}, {3, false}, {4, false}};
  const float full = MainModel::baseStat.GetStat(CharacterClass::Statue, Stat::Health);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    StartLevel(c.level);
    const float templateHealth = StatueOf(false).templateHealth;
    // If both values were equal, the comparison below would pass whichever one was used.
    ASSERT_NE(templateHealth, full);
    EXPECT_FLOAT_EQ(StatueHealth(false).maxHealthPoint, c.weakEnemy ? templateHealth : full);
    EXPECT_FLOAT_EQ(StatueHealth(true).maxHealthPoint, full);
    EXPECT_FLOAT_EQ(StatueHealth(false).healthPoints, StatueHealth(false).maxHealthPoint);
  }
}

// The stage moves on by one per hit and is not worked out from the health alone. A hit that leaves
// 10 % still shows Break_1, and two hits of a single point then lead to Break_2 and Break_3.
TEST_F(BattleControllerTest, AStatueCracksOneStageAHitHoweverHardTheHit) {
  StartLevel(3);
  // Counts over both passes of the loop. The enemy statue goes first and must leave it at 0, so
  // the final 1 comes from the player's statue reaching its last stage.
  int immortalOffers = 0;
  rc::Subscription s = MainController::statueImmortalEvent.Subscribe([&] { ++immortalOffers; });
  for (bool playerSide : {false, true}) {
    SCOPED_TRACE(playerSide ? "player statue" : "enemy statue");
    Health& h = StatueHealth(playerSide);
    Statue& statue = StatueOf(playerSide);
    h.TakeDamage(h.maxHealthPoint * 0.9f);  // 100 % to 10 % at once
    EXPECT_EQ(statue.state, StatueBrokenState::Break_1);
    EXPECT_EQ(StatueAnimation(playerSide), "break_1");
    h.TakeDamage(1.f);
    EXPECT_EQ(statue.state, StatueBrokenState::Break_2);
    EXPECT_EQ(StatueAnimation(playerSide), "break_2");
    EXPECT_EQ(immortalOffers, 0);
    h.TakeDamage(1.f);
    EXPECT_EQ(statue.state, StatueBrokenState::Break_3);
    EXPECT_EQ(StatueAnimation(playerSide), "break_3");
    h.TakeDamage(1.f);
    EXPECT_EQ(statue.state, StatueBrokenState::Break_3) << "the last stage stays";
  }
  EXPECT_EQ(immortalOffers, 1) << "the rescue is offered on the player's statue only";
}

// Tests both sides of the limit: a hit at 14.9 s takes nothing from the player's statue, and one
// at 15.1 s takes its full 100 points. The enemy statue loses health during the rescue as usual.
TEST_F(BattleControllerTest, TheRescueMakesOnlyThePlayersStatueImmortalForFifteenSeconds) {
  StartLevel(3);
  Health& own = StatueHealth(true);
  Health& theirs = StatueHealth(false);
  MainController::Immortal();
  Run(14.9f);
  own.TakeDamage(100.f);
  theirs.TakeDamage(100.f);
  EXPECT_FLOAT_EQ(own.healthPoints, own.maxHealthPoint);
  EXPECT_FLOAT_EQ(theirs.healthPoints, theirs.maxHealthPoint - 100.f);
  Run(0.2f);
  own.TakeDamage(100.f);
  EXPECT_FLOAT_EQ(own.healthPoints, own.maxHealthPoint - 100.f);
}

TEST_F(BattleControllerTest, TheEnemyGetsItsGoldBonusOnceWhenItsStatueFirstFallsToAHundred) {
  struct Case {
    const char* name;
    // Health the statue should have left after each hit, paired with how often the bonus should
    // have been paid by then. Exactly 100 already counts, and a first hit that goes straight past
    // it to -20 pays as well.
    std::vector<float> leftAfterEachHit;
    std::vector<int> paidAfterEachHit;
  } cases[] = {
      {"worn down", {150.f, 100.f, 50.f, 10.f}, {0, 1, 1, 1}},
      {"destroyed by the first hit", {-20.f}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(3);
    MainModel::enemyGoldBonus = 250;
    const float coins = enemy().coins;
    Health& h = StatueHealth(false);
    for (size_t i = 0; i < c.leftAfterEachHit.size(); ++i) {
      // Turns the wanted remainder into damage: going from 150 to 100 takes a hit of 50.
      h.TakeDamage(h.healthPoints - c.leftAfterEachHit[i]);
      EXPECT_FLOAT_EQ(enemy().coins, coins + 250.f * float(c.paidAfterEachHit[i])) << "hit " << i;
    }
    // The player's statue pays nobody.
    Health& own = StatueHealth(true);
    // Leaves the player's statue at 50, well below the threshold, and the enemy's coins must not
    // move.
    own.TakeDamage(own.healthPoints - 50.f);
    EXPECT_FLOAT_EQ(enemy().coins, coins + 250.f);
  }
}

TEST_F(BattleControllerTest, AFallenStatueCollapsesOnceAndLaterHitsChangeNothing) {
  StartLevel(int(MainModel::levelDropKeyTreasure));
  enemy().maxKeyDropable = 3;  // a second collapse would drop a second key
  int hits = 0, keys = 0, ended = 0;
  // The event covers each Health in the battle, so hits on ordinary units are filtered out by
  // looking for a Statue.
  rc::Subscription s1 = Health::damageEvent().Subscribe([&](Health& h, CharacterController2D*, float) {
    if (h.GetComponent<Statue>()) ++hits;
  });
  rc::Subscription s2 = enemy().keyDroppedEvent.Subscribe([&] { ++keys; });
  rc::Subscription s3 = GameController::battleEndedEvent().Subscribe([&](bool) { ++ended; });
  Health& h = StatueHealth(false);
  h.TakeDamage(h.healthPoints + 10.f);
  EXPECT_TRUE(h.HasCollapsed());
  EXPECT_EQ(StatueAnimation(false), "dead");
  EXPECT_EQ(keys, 1);
  const float left = h.healthPoints;

  // A frame passes first, so the extra hits arrive after the collapse has begun and not in the
  // same frame as the fatal one.
  Frame();
  h.TakeDamage(30.f);
  h.TakeDamage(30.f);
  EXPECT_FLOAT_EQ(h.healthPoints, left);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(StatueAnimation(false), "dead") << "the collapse does not start over";
  ASSERT_TRUE(RunUntil([&] { return game().battleEnded; }, 5.f));
  // Two more seconds give a second end routine time to show itself if one had been started.
  Run(2.f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(GameController::isPause);
}

// One level below the limit drops nothing, while the test above gets a key on the limit itself, so
// the two together fix the boundary as inclusive.
TEST_F(BattleControllerTest, AStatueBelowTheKeyLevelDropsNoKey) {
  StartLevel(int(MainModel::levelDropKeyTreasure) - 1);
  int keys = 0;
  rc::Subscription s = enemy().keyDroppedEvent.Subscribe([&] { ++keys; });
  Health& h = StatueHealth(false);
  h.TakeDamage(h.healthPoints + 10.f);
  EXPECT_EQ(keys, 0);
}

TEST_F(BattleControllerTest, TheEndOfABattleStoresTheResult) {
  struct Case {
    const char* name;
    int level;
    bool playerWins;
    // A win on level 2 stores 3 as the next level and 2 as completed. Level 4 is the last one
    // here, so it wraps to 0 but still counts as completed. After a loss, -1 is what the deleted
    // key reads as.
    int storedLevel, completedLevel;
    const char* report;
  } cases[] = {
      {"a win moves on", 2, true, 3, 2, "COMPLETE_LEVEL"},
      {"winning the last level starts the campaign over", 4, true, 0, 4, "COMPLETE_LEVEL"},
      {"a loss keeps the level", 2, false, 2, -1, "FAIL_LEVEL_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefController::Store().DeleteKey("completed_level");
    // Stored before the level starts, so that a loss has carried troops to clear.
    PlayerPrefController::SetRemainTroop(R"({"characterClass":4,"remainHP":37.5})");
    AnalyticsLog::ResetForTests();
    StartLevel(c.level);
    // The player wins when the enemy's statue falls, hence the negation.
    ASSERT_TRUE(Topple(/*playerSide=*/!c.playerWins));
    EXPECT_EQ(game().playerWon, c.playerWins);
    EXPECT_EQ(PlayerPrefController::GetLevel(), c.storedLevel);
    EXPECT_EQ(PlayerPrefController::GetCompletedLevel(), c.completedLevel);
    EXPECT_TRUE(AnalyticsLog::Contains(c.report));
    if (!c.playerWins) {
      EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "") << "a loss clears the carried troops";
      // No miner was bought in this battle, and the free ones of level 2 do not count as bought,
      // so the loss gets this second report.
      EXPECT_TRUE(AnalyticsLog::Contains("NO_BUY_MINER_LOSE"));
    }
  }
}

TEST_F(BattleControllerTest, TheNextLevelButtonPaysTheRewardDoubledAfterTheVideo) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "after the double-reward video" : "without it");
    StartLevel(2);
    if (doubled) GameController::X2Reward();
    ASSERT_TRUE(Topple(/*playerSide=*/false));
    // Read after the statue has fallen and before the button is pressed, so the difference is what
    // NextLevel itself pays: the level's reward, or twice that after X2Reward.
    const int gold = MainModel::totalGold;
    game().NextLevel();
    EXPECT_EQ(MainModel::totalGold, gold + MainModel::levelConfig.GetGoldReward(2) * (doubled ? 2 : 1));
  }
}

TEST_F(BattleControllerTest, ALossAfterTrainingAMinerIsNotReportedAsALossWithoutOne) {
  StartLevel(2);
  player().coins = 5000.f;
  player().BuyTroop(GameConstant::TROOP_MINER);
  // Buying only starts the training. The flag has to be set before the statue falls, or the battle
  // would still end as a loss without a miner.
  ASSERT_TRUE(RunUntil([&] { return game().playerBoughtMiner; }, 10.f));
  ASSERT_TRUE(Topple(/*playerSide=*/true));
  EXPECT_TRUE(AnalyticsLog::Contains("FAIL_LEVEL_"));
  EXPECT_FALSE(AnalyticsLog::Contains("NO_BUY_MINER_LOSE"));
}

}  // namespace
