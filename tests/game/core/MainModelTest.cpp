/*
 * Tests MainModel's static player state against the key-value store behind PlayerPrefController:
 * what a load reads, what an operation saves and which events it raises. LoadPlayerValues copies
 * stored values into the fields, operations change them there, and SaveAllInfor writes them back;
 * a save before the first load is refused, so the currency tests load first. Claimed quests,
 * remaining troops and day stamps are decoded from their stored text when asked for. Model, store,
 * clock and events outlive a single test, so the fixtures reset them on both sides. The last
 * fixture also loads the level tables from asset files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "LogCapture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "game/core/GameClock.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace {

class MainModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
  }
  void TearDown() override {
    MainModel::ResetForTests();
    rc::Scene::ResetForTests();
  }
  static rc::KeyValueStore& Store() { return PlayerPrefController::Store(); }
  static void SetToday(const DateTime& now) { GameClock::SetNowForTests(now); }

  // Counts every raise of the events a currency operation may raise.
  struct Raised {
    int totalGold = 0, ingameUI = 0, bonus = 0;
    int lastBonusValue = 0;
    // Starts without a value, and so stays apart from both true for gold and false for diamonds
    // until a reward event arrives.
    std::optional<bool> lastBonusIsGold;
    rc::SubscriptionBag subs;
    // The listeners capture this, so a Raised must stay where it was built. A copied or moved one
    // would leave them counting in the old object.
    Raised() {
      subs += MainModel::updateTotalGoldEvent.Subscribe([this] { ++totalGold; });
      subs += MainController::updateIngameUIEvent.Subscribe([this] { ++ingameUI; });
      subs += MainModel::newBonusCurrencyEvent.Subscribe([this](int v, std::optional<bool> g) {
        ++bonus;
        lastBonusValue = v;
        lastBonusIsGold = g;
      });
    }
  };
};

const DateTime kNoon{2026, 12, 23, 12, 0, 0};

TEST_F(MainModelTest, FirstLaunchReadsEveryDefault) {
  MainModel::LoadPlayerValues();
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::totalDiamond, 0);
  EXPECT_EQ(MainModel::keyTreasure, 0);
  EXPECT_EQ(MainModel::zombieLevel, 0);
  EXPECT_EQ(MainModel::zombieKilled, 0);
  EXPECT_EQ(MainModel::zombieBestScore, 0);
  EXPECT_FALSE(MainModel::removeAds);
  EXPECT_FALSE(MainModel::subscription);
  EXPECT_EQ(MainModel::playerIndex, PlayerIndex{});
  EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
  EXPECT_EQ(MainModel::currentUpgradeClass, CharacterClass::Archer);
  EXPECT_EQ(PlayerPrefController::GetLevel(), 0);
  // The completed level starts one below level 0, so the first level does not read as completed on
  // a new profile.
  EXPECT_EQ(PlayerPrefController::GetCompletedLevel(), -1);
  for (int c = 0; c < kCharacterClassCount; ++c) {
    EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass(c), true), 1);
    EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass(c), false), 1);
  }
  for (int b = 0; b < kBonusTypeCount; ++b) EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType(b)), 0);
  EXPECT_TRUE(MainModel::GetQuestClaimed().empty());
  EXPECT_FALSE(MainModel::GetAllTroopRemainData());
  // With no day stored, both day checks answer that a new day has begun.
  EXPECT_TRUE(MainModel::PassDay());
  EXPECT_TRUE(MainModel::PassDayDailyGift());
  EXPECT_FALSE(PlayerPrefController::GetStartTime(CharacterClass::Sword, Stat::Damage));
}

// Moves values of every sort away from their start: balances, settings, lists, the store, the
// clock and a listener. A static that the reset leaves out would leak from one test into the next.
TEST_F(MainModelTest, ResetForTestsRestoresTheInitialValues) {
  MainModel::LoadPlayerValues();
  MainModel::totalGold = 7;
  MainModel::playerIndex.upgradeTime = 3;
  MainModel::levelShowInterstitial = 9;
  MainModel::bonusGold = 1;
  MainModel::showIntersAtHome = false;
  MainModel::testLevels["7"] = "7b";
  MainModel::playMode = PlayMode::Zombie;
  MainModel::questClaimed = {1};
  MainModel::currentUpgradeClass = CharacterClass::Giant;
  MainModel::LoadGlobalData();
  PlayerPrefController::SetLevel(5);
  GameClock::SetNowForTests(kNoon);
  auto sub = MainController::showPanelEvent.Subscribe([](int) { FAIL() << "listener survived the reset"; });

  MainModel::ResetForTests();
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::playerIndex, PlayerIndex{});
  EXPECT_EQ(MainModel::levelShowInterstitial, 1);
  EXPECT_EQ(MainModel::levelShowUpgrade, 2);
  EXPECT_EQ(MainModel::levelDropKeyTreasure, 3);
  EXPECT_EQ(MainModel::bonusGold, 500);
  EXPECT_TRUE(MainModel::showIntersAtHome);
  EXPECT_TRUE(MainModel::firstOpenToGame);
  EXPECT_EQ(MainModel::upgradeBaseCost, 1000);
  EXPECT_EQ(MainModel::upgradeBaseTime, 60);
  EXPECT_TRUE(MainModel::testLevels.empty());
  EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
  EXPECT_TRUE(MainModel::questClaimed.empty());
  EXPECT_EQ(MainModel::currentUpgradeClass, CharacterClass::Archer);
  EXPECT_TRUE(MainModel::listTips.empty());
  EXPECT_FALSE(MainModel::remainTroopDataList);
  EXPECT_FALSE(MainModel::IsProfileLoaded());
  EXPECT_EQ(PlayerPrefController::GetLevel(), 0) << "a fresh store";
  EXPECT_FALSE(GameClock::IsOverridden());
  // Raised last on purpose: if the listener above were still attached, it would fail the test now.
  MainController::ShowPanel(1);
}

TEST_F(MainModelTest, SaveAllInforWritesEveryValueAndALaterLoadReadsThemBack) {
  MainModel::LoadPlayerValues();
  MainModel::totalGold = 1234;
  MainModel::totalDiamond = 56;
  MainModel::keyTreasure = 2;
  MainModel::zombieLevel = 4;
  MainModel::zombieKilled = 321;
  MainModel::zombieBestScore = 99;
  MainModel::removeAds = true;
  MainModel::subscription = true;
  int v = 1;
  // Walks the counters through member pointers and gives them 1, 2, 3 and so on. As no two are
  // equal, a counter that is skipped or swapped on the way to the store changes the result.
  for (const auto& m : PlayerIndex::Members()) MainModel::playerIndex.*m.field = v++;
  PlayerIndex written = MainModel::playerIndex;
  MainModel::SaveAllInfor();

  // The key spellings, hyphens and underscores included, are the save format. Changing one would
  // make existing saves read as the default.
  EXPECT_EQ(Store().GetInt("total_gold"), 1234);
  EXPECT_EQ(Store().GetInt("total_diamond"), 56);
  EXPECT_EQ(Store().GetInt("key_treasure"), 2);
  EXPECT_EQ(Store().GetInt("zombie-level"), 4);
  EXPECT_EQ(Store().GetInt("zombie_killed"), 321);
  EXPECT_EQ(Store().GetInt("zombie_best_score"), 99);
  EXPECT_EQ(Store().GetInt("remove_ads"), 1);
  EXPECT_EQ(Store().GetInt("subcription"), 1);
  EXPECT_EQ(Store().GetString("player-index"), written.ToJsonText());

  // Overwrites fields in memory so that the values checked next must come from the store. The play
  // mode is not among the stored values: a load sets it back to Normal.
  MainModel::totalGold = 0;
  MainModel::removeAds = false;
  MainModel::playerIndex = {};
  MainModel::playMode = PlayMode::Zombie;
  MainModel::LoadPlayerValues();
  EXPECT_EQ(MainModel::totalGold, 1234);
  EXPECT_TRUE(MainModel::removeAds);
  EXPECT_TRUE(MainModel::subscription);
  EXPECT_EQ(MainModel::playerIndex, written) << "all twelve counters, lifetime ones included";
  EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
}

// The flags are stored as integers and compared with 1, so 2 and -1 read as false although they
// are nonzero.
TEST_F(MainModelTest, FlagsReadTrueOnlyForExactlyOne) {
  for (int stored : {0, 1, 2, -1}) {
    Store().SetInt("remove_ads", stored);
    Store().SetInt("subcription", stored);
    MainModel::LoadPlayerValues();
    EXPECT_EQ(MainModel::removeAds, stored == 1) << stored;
    EXPECT_EQ(MainModel::subscription, stored == 1) << stored;
  }
}

// Before a load the fields hold their initial values, so letting this save through would replace
// 5000 gold with 10 and the stored record with an empty one. The refusal is logged, which the
// capture checks.
TEST_F(MainModelTest, SaveBeforeTheProfileIsReadKeepsTheStoredBalances) {
  Store().SetInt("total_gold", 5000);
  Store().SetString("player-index", "{\"kept\":1}");
  LogCapture log;
  MainModel::UpdateTotalGold(10);  // a save attempt before any load
  EXPECT_EQ(Store().GetInt("total_gold"), 5000);
  EXPECT_EQ(Store().GetString("player-index"), "{\"kept\":1}");
  EXPECT_GE(log.Count("refused"), 1u);
}

// Steps through three states of the stored day. With none stored, a plain gain is left out of
// goldEarnedInDay but a reward counts; with today stored both count; with yesterday stored neither
// does. The balance itself changes in every state.
TEST_F(MainModelTest, GoldCountsTowardTheDailyQuestOnlyOnACountedDay) {
  SetToday(kNoon);
  MainModel::LoadPlayerValues();
  Raised raised;

  // No day stored yet: a plain gain does not count, a reward does.
  MainModel::UpdateTotalGold(100);
  EXPECT_EQ(MainModel::totalGold, 100);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 0);
  EXPECT_EQ(raised.totalGold, 1);
  EXPECT_EQ(raised.ingameUI, 0);
  MainModel::BonusCurrency(100, true);
  EXPECT_EQ(MainModel::totalGold, 200);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 100);
  EXPECT_EQ(raised.totalGold, 1) << "a reward does not raise the balance event";
  EXPECT_EQ(raised.ingameUI, 1);
  EXPECT_EQ(raised.bonus, 1);
  EXPECT_EQ(raised.lastBonusValue, 100);
  EXPECT_EQ(raised.lastBonusIsGold, std::optional<bool>(true));

  // Today stored: both count; a loss never lowers what was earned.
  PlayerPrefController::SetLastDay(DateTime{2026, 12, 23, 8, 0, 0});
  MainModel::UpdateTotalGold(50);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 150);
  // Went from 1 to 2: a plain gain raises the in-game event when it counts toward the quest,
  // whereas the uncounted gain of 100 left it at 0.
  EXPECT_EQ(raised.ingameUI, 2);
  MainModel::UpdateTotalGold(-200);
  // 200 + 50 - 200 = 50. The loss lowers the balance but leaves the day's 150 alone.
  EXPECT_EQ(MainModel::totalGold, 50);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 150);

  // Yesterday stored: neither counts.
  PlayerPrefController::SetLastDay(DateTime{2026, 12, 22, 23, 0, 0});
  MainModel::UpdateTotalGold(10);
  MainModel::BonusCurrency(10, true);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 150);

  // 50 plus the two gains of 10 made on the uncounted day.
  EXPECT_EQ(Store().GetInt("total_gold"), 70) << "every change is saved at once";
  std::string problem;
  EXPECT_EQ(PlayerIndex::FromJsonText(Store().GetString("player-index"), problem), MainModel::playerIndex);
}

// A reward with no kind must leave no trace. The key check catches even a save of unchanged zeros,
// since any save would create the key.
TEST_F(MainModelTest, DiamondsAndRewardsWithoutAKind) {
  MainModel::LoadPlayerValues();
  Raised raised;
  MainModel::BonusCurrency(100, std::nullopt);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::totalDiamond, 0);
  EXPECT_EQ(raised.totalGold + raised.ingameUI + raised.bonus, 0) << "nothing is raised";
  EXPECT_FALSE(Store().HasKey("total_gold")) << "nothing is saved";

  MainModel::BonusCurrency(30, false);
  EXPECT_EQ(MainModel::totalDiamond, 30);
  EXPECT_EQ(MainModel::playerIndex.goldEarnedInDay, 0);
  EXPECT_EQ(raised.lastBonusIsGold, std::optional<bool>(false));
  MainModel::UpdateTotalDiamond(-12);
  EXPECT_EQ(MainModel::totalDiamond, 18);
  // The balance event covers diamonds too. The reward of 30 did not raise it, so this single count
  // comes from the change of -12.
  EXPECT_EQ(raised.totalGold, 1);
  EXPECT_EQ(Store().GetInt("total_diamond"), 18);
}

// Signed overflow is undefined in C++, so the sum has to be limited before it is stored. Gold
// stays at INT_MAX when the same amount is added again, and diamonds stay at INT_MIN when 5 more
// are taken.
TEST_F(MainModelTest, BalancesSaturateInsteadOfWrapping) {
  MainModel::LoadPlayerValues();
  MainModel::UpdateTotalGold(INT_MAX);
  MainModel::UpdateTotalGold(INT_MAX);
  EXPECT_EQ(MainModel::totalGold, INT_MAX);
  MainModel::UpdateTotalDiamond(INT_MIN);
  MainModel::UpdateTotalDiamond(-5);
  EXPECT_EQ(MainModel::totalDiamond, INT_MIN);
}

// The calendar dates are compared, not the time between them: 90 seconds across midnight count as
// a new day, while 23:59:59 within one date does not. Any different date counts, an earlier one
// too, so putting the clock back also starts a new day. The quest day and the gift day are stored
// separately but follow the same rule.
TEST_F(MainModelTest, DayChangesAtLocalMidnight) {
  struct Case {
    DateTime last, now;
    bool passDay;
  } cases[] = {
      {{2026, 12, 23, 23, 59, 0}, {2026, 12, 24, 0, 0, 30}, true},   // a minute before midnight
      {{2026, 12, 23, 0, 0, 0}, {2026, 12, 23, 23, 59, 59}, false},  // the whole same day
      {{2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 0, 0, 1}, true},       // new year
      {{2026, 11, 24, 12, 0, 0}, {2026, 12, 24, 12, 0, 0}, true},    // same day of another month
      {{2025, 12, 24, 12, 0, 0}, {2026, 12, 24, 12, 0, 0}, true},    // same date of another year
      {{2026, 12, 25, 9, 0, 0}, {2026, 12, 24, 9, 0, 0}, true},      // the clock was put back
  };
  for (const Case& c : cases) {
    SetToday(c.now);
    PlayerPrefController::SetLastDay(c.last);
    PlayerPrefController::SetLastDayClaimReward(c.last);
    EXPECT_EQ(MainModel::PassDay(), c.passDay) << c.last.ToText() << " -> " << c.now.ToText();
    EXPECT_EQ(MainModel::PassDayDailyGift(), c.passDay) << c.last.ToText() << " -> " << c.now.ToText();
  }
  PlayerPrefController::SetLastDay(std::nullopt);
  // The fallback "x" tells an empty stored text from a missing key: clearing the day writes an
  // empty text and keeps the key.
  EXPECT_EQ(Store().GetString("last-day", "x"), "");
  EXPECT_TRUE(MainModel::PassDay());
}

// 1 + 5 = 6 is cut to 3. The limit works at the top only, so a change of -1 from 0 gives -1.
TEST_F(MainModelTest, TreasureKeysAreCappedAtThree) {
  MainModel::LoadPlayerValues();
  struct Case {
    int held, change, expected;
  } cases[] = {{1, 5, 3}, {3, 1, 3}, {0, 3, 3}, {2, 1, 3}, {3, -1, 2}, {0, -1, -1}};
  for (const Case& c : cases) {
    // Set directly, so each case starts from its own count and not from the result of the one
    // before. The capped value, not the raw sum, must reach the store.
    MainModel::keyTreasure = c.held;
    MainModel::UpdateKeyTreasure(c.change);
    EXPECT_EQ(MainModel::keyTreasure, c.expected) << c.held << " + " << c.change;
    EXPECT_EQ(Store().GetInt("key_treasure"), c.expected);
  }
}

// The starting threshold, levelShowInterstitial, is 1, so level 0 is below it and level 1 reaches
// it. Removed ads outrank the level, and the purchase is saved at once.
TEST_F(MainModelTest, InterstitialsFollowTheLevelAndTheRemovedAds) {
  MainModel::LoadPlayerValues();
  PlayerPrefController::SetLevel(0);
  EXPECT_FALSE(MainModel::CanShowInterstitial());
  PlayerPrefController::SetLevel(1);
  EXPECT_TRUE(MainModel::CanShowInterstitial());
  MainModel::RemoveAds();
  EXPECT_FALSE(MainModel::CanShowInterstitial());
  EXPECT_EQ(Store().GetInt("remove_ads"), 1);
}

// The text after the last comma is a piece as well, and an empty piece decodes to 0.
// SaveQuestClaimed ends every id with a comma, so saving 3, 7, 1002 and reading it back gives 3,
// 7, 1002, 0. Code that counts the result or looks for id 0 has to allow for that extra entry. A
// blank text gives no ids.
TEST_F(MainModelTest, ClaimedQuestsDecodeOnePiecePerComma) {
  struct Case {
    const char* stored;
    std::vector<int> ids;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"5,", {5, 0}},
      {"3,7,", {3, 7, 0}},
      {"3,7,1002,", {3, 7, 1002, 0}},
      {"3,7", {3, 7}},
      {",", {0, 0}},
      {" 4 ,9,", {4, 9, 0}},
  };
  for (const Case& c : cases) {
    PlayerPrefController::SetQuestClaimed(c.stored);
    EXPECT_EQ(MainModel::GetQuestClaimed(), c.ids) << "\"" << c.stored << "\"";
  }
  MainModel::questClaimed = {3, 7, 1002};
  MainModel::SaveQuestClaimed();
  EXPECT_EQ(PlayerPrefController::GetQuestClaimed(), "3,7,1002,");
  MainModel::questClaimed.clear();
  MainModel::SaveQuestClaimed();
  EXPECT_EQ(PlayerPrefController::GetQuestClaimed(), "");
}

// Order and duplicates matter: the two Swords are separate units with their own health and must
// not be merged. The raw piece of each troop is also left in remainTroopDataList, which every call
// clears and refills.
TEST_F(MainModelTest, RemainingTroopsDecodeInStoredOrder) {
  EXPECT_FALSE(MainModel::GetAllTroopRemainData());
  ASSERT_TRUE(MainModel::remainTroopDataList) << "the scratch list exists after the first call";
  EXPECT_TRUE(MainModel::remainTroopDataList->empty());

  std::vector<RemainTroopData> troops = {{CharacterClass::Sword, 12.5f},
                                         {CharacterClass::Sword, 40.f},
                                         {CharacterClass::Giant, 800.f},
                                         {CharacterClass::Miner, 1.f}};
  MainModel::SaveTroopRemainData(troops);
  auto read = MainModel::GetAllTroopRemainData();
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, troops);
  ASSERT_EQ(MainModel::remainTroopDataList->size(), 4u);
  // The class is stored as its number, Giant being 2, and whole health values keep a decimal.
  // Renumbering the enumeration would turn saved troops into other classes.
  EXPECT_EQ((*MainModel::remainTroopDataList)[2], "{\"characterClass\":2,\"remainHP\":800.0}");

  MainModel::SaveTroopRemainData({});
  EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "");
  // An empty army is saved as an empty text, which reads back as no value and not as an empty
  // list.
  EXPECT_FALSE(MainModel::GetAllTroopRemainData());
  EXPECT_TRUE(MainModel::remainTroopDataList->empty()) << "cleared on every call";
}

// Each unreadable stored text reads as its default, warns once however often it is read, and
// stays in the store until the game writes that key again.
TEST_F(MainModelTest, UnreadableStoredValuesFallBackWithOneWarning) {
  SetToday(kNoon);
  // How much is lost depends on the format. A damaged player-index falls back as a whole, even if
  // one counter merely has the wrong type. In quest_claimed a bad or too large number turns into 0
  // in its place, and its neighbours survive. In troop-remain, split at slashes, the broken middle
  // piece is dropped and the Sword and Spear around it are kept.
  struct Case {
    const char* key;
    const char* text;
    std::function<void()> readAndCheck;
  } cases[] = {
      {"player-index", "{\"loginTimeInDay\":3,",
       [] {
         MainModel::LoadPlayerValues();
         EXPECT_EQ(MainModel::playerIndex, PlayerIndex{});
       }},
      {"player-index", "{\"loginTimeInDay\":\"3\"}",
       [] {
         MainModel::LoadPlayerValues();
         EXPECT_EQ(MainModel::playerIndex, PlayerIndex{});
       }},
      {"quest_claimed", "3,x,7,", [] { EXPECT_EQ(MainModel::GetQuestClaimed(), (std::vector<int>{3, 0, 7, 0})); }},
      {"quest_claimed", "99999999999,", [] { EXPECT_EQ(MainModel::GetQuestClaimed(), (std::vector<int>{0, 0})); }},
      {"troop-remain", "{\"characterClass\":4,\"remainHP\":10.0}/{\"characterClass\":4,/{\"characterClass\":6,\"remainHP\":2.0}",
       [] {
         auto read = MainModel::GetAllTroopRemainData();
         ASSERT_TRUE(read);
         EXPECT_EQ(*read, (std::vector<RemainTroopData>{{CharacterClass::Sword, 10.f}, {CharacterClass::Spear, 2.f}}));
       }},
      {"troop-remain", "garbage", [] { EXPECT_FALSE(MainModel::GetAllTroopRemainData()); }},
      {"last-day", "23/12/2026", [] { EXPECT_TRUE(MainModel::PassDay()); }},
      {"last-day-gift", "2026-12-23T25:00:00", [] { EXPECT_TRUE(MainModel::PassDayDailyGift()); }},
      {"Sword_Damage_startTime", "soon",
       [] { EXPECT_FALSE(PlayerPrefController::GetStartTime(CharacterClass::Sword, Stat::Damage)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    // The reset provides an empty store but also drops the clock override, so the date has to be
    // set again before the case runs.
    MainModel::ResetForTests();
    SetToday(kNoon);
    Store().SetString(c.key, c.text);
    LogCapture log;
    // Read twice, because the fallback must work on every read while the warning comes only on the
    // first.
    c.readAndCheck();
    c.readAndCheck();
    EXPECT_EQ(log.Count(c.key), 1u) << "exactly one warning naming the key";
    // Together with the count above, this shows that no other warning was logged beside the one
    // naming the key.
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(Store().GetString(c.key), c.text) << "the bad text is left in place";
  }
}

// A load that fell back to defaults still counts as a load, so the save that follows is accepted
// and replaces the bad text with a readable record.
TEST_F(MainModelTest, AnUnreadableRecordIsReplacedWhenTheGameSavesAgain) {
  Store().SetString("player-index", "not json");
  LogCapture log;
  MainModel::LoadPlayerValues();
  MainModel::playerIndex.upgradeTime = 2;
  MainModel::SaveAllInfor();
  std::string problem;
  auto back = PlayerIndex::FromJsonText(Store().GetString("player-index"), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->upgradeTime, 2);
}

// The lists must be rebuilt on each run; appending would double them on the second call and fail
// each comparison.
TEST_F(MainModelTest, GlobalDataListsAreFilledInOrder) {
  MainModel::LoadGlobalData();
  MainModel::LoadGlobalData();  // a second run does not append
  EXPECT_EQ(MainModel::listSoundZombieAttack, (std::vector<std::string>{"zombie_voice_1", "zombie_voice_2"}));
  EXPECT_EQ(MainModel::listSoundZombieDie,
            (std::vector<std::string>{"voice_zombie_die_1", "voice_zombie_die_2", "voice_zombie_die_3"}));
  EXPECT_EQ(MainModel::listSoundZombieGrowl,
            (std::vector<std::string>{"zombie_voice_3", "zombie_voice_4", "zombie_voice_5"}));
  EXPECT_EQ(MainModel::listTips, (std::vector<std::string>{"You may need more than 2 miners",
                                                           "Upgrade troops for stronger army",
                                                           "Use buff items from shop"}));
}

}  // namespace

namespace {

class MainModelLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainModel::ResetForTests();
    oldRoot_ = rc::Assets::Root();
    // The asset root is global and has to point at the fixtures before LoadUserInfor reads the
    // level tables. The old root is kept in a member and put back in TearDown for the tests that
    // follow.
    rc::Assets::SetRoot(std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "assets");
  }
  void TearDown() override {
    rc::Assets::SetRoot(oldRoot_);
    MainModel::ResetForTests();
  }
  std::filesystem::path oldRoot_;
};

TEST_F(MainModelLoadTest, AReloadKeepsWhatTheOperationsSavedAndDropsWhatTheyDidNot) {
  MainModel::LoadUserInfor();
  MainModel::UpdateTotalGold(50);
  MainController::UpdateKeyTreasure(2);
  // These direct changes come after both operations on purpose: a gold update also writes
  // player-index, so an earlier counter change would have been saved along with it.
  MainModel::playerIndex.swordKilledInDay = 4;  // changed without a save
  MainModel::totalDiamond = 999;
  MainModel::playMode = PlayMode::Zombie;
  MainModel::LoadUserInfor();
  EXPECT_EQ(MainModel::totalGold, 50);
  EXPECT_EQ(MainModel::keyTreasure, 2);
  EXPECT_EQ(MainModel::totalDiamond, 0);
  EXPECT_EQ(MainModel::playerIndex.swordKilledInDay, 0);
  EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
  // The fixture tables hold three levels, so appending on the second load would give six.
  EXPECT_EQ(MainModel::levelConfig.NumberOfConfig(), 3) << "tables are read again, not appended";
  EXPECT_EQ(MainModel::levelConfig.configs[2].enemySpawnerConfig->name, "Level 2");
}

}  // namespace
