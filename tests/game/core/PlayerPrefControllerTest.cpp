/*
 * Sets values through the static preference accessors and then reads the raw key-value store
 * beneath them, so a key text or default that changes shows up as a failure. Reads through the
 * getters close the loop from setter to store and back. The accessors share one static store, so
 * the fixture resets the model around each test, and the checks of defaults count on starting with
 * nothing stored. The last test swaps the store itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LogCapture.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace {

using PPC = PlayerPrefController;

class PlayerPrefControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { MainModel::ResetForTests(); }
  void TearDown() override { MainModel::ResetForTests(); }
  // Asks for the store anew on each call instead of holding a reference, because SetStore can put
  // another object in its place.
  static rc::KeyValueStore& Store() { return PPC::Store(); }
};

// Every int key: its name, its default, and the accessor pair that must use exactly that key.
struct IntKey {
  const char* key;
  int defaultValue;
  // These are std::function because some rows pass plain accessors while others need lambdas that
  // fix a class, stat or side first.
  std::function<int()> get;
  std::function<void(int)> set;
};

TEST_F(PlayerPrefControllerTest, IntKeysUseTheirNamesAndDefaults) {
  const IntKey keys[] = {
      {"level", 0, PPC::GetLevel, PPC::SetLevel},
      {"completed_level", -1, PPC::GetCompletedLevel, PPC::SetCompletedLevel},
      {"zombie-level", 0, PPC::GetZombieLevel, PPC::SetZombieLevel},
      {"zombie_killed", 0, PPC::GetZombieKilled, PPC::SetZombieKilled},
      {"zombie_best_score", 0, PPC::GetZombieBestScore, PPC::SetZombieBestScore},
      {"total_gold", 0, PPC::GetTotalGold, PPC::SetTotalGold},
      {"total_diamond", 0, PPC::GetTotalDiamond, PPC::SetTotalDiamond},
      {"key_treasure", 0, PPC::GetKeyTreasure, PPC::SetKeyTreasure},
      {"spin-process", 0, PPC::GetSpinCompleted, PPC::SetSpinCompleted},
      {"offering", 0, PPC::GetOffering, PPC::SetOffering},
      {"tut_done", 0, PPC::GetUpgradeTutDone, PPC::SetUpgradeTutDone},
      {"daily_reward_got", 0, PPC::GetDailyRewardGot, PPC::SetDailyRewardGot},
      {"daily_quest_completed", 0, PPC::GetDailyQuestCompleted, PPC::SetDailyQuestCompleted},
      {"Giant_King enemy", 1, [] { return PPC::GetCharacterClassLevel(CharacterClass::Giant_King, false); },
       [](int v) { PPC::SetCharacterClassLevel(CharacterClass::Giant_King, v, false); }},
      {"Spear", 1, [] { return PPC::GetCharacterClassLevel(CharacterClass::Spear, true); },
       [](int v) { PPC::SetCharacterClassLevel(CharacterClass::Spear, v, true); }},
      {"Sword_TrainingTime_upgrade_level", 0, [] { return PPC::GetUpgradeLevel(CharacterClass::Sword, Stat::TrainingTime); },
       [](int v) { PPC::SetUpgradeLevel(CharacterClass::Sword, Stat::TrainingTime, v); }},
      {"SummonHealer", 0, [] { return PPC::GetItemAmount(BonusType::SummonHealer); },
       [](int v) { PPC::SetItemAmount(BonusType::SummonHealer, v); }},
  };
  // The rows run against one store without a reset between them. If two accessors shared a key,
  // the later one would find 37 instead of its default.
  for (const IntKey& k : keys) {
    // The default has to be read before the set, while the key is still absent.
    EXPECT_EQ(k.get(), k.defaultValue) << k.key;
    k.set(37);
    // 37 differs from each default in the table, and the fallback -999 would come back if the
    // setter had written under another key.
    EXPECT_EQ(Store().GetInt(k.key, -999), 37) << k.key;
    EXPECT_EQ(k.get(), 37) << k.key;
  }
}

TEST_F(PlayerPrefControllerTest, ComposedKeysSpellClassStatAndKindNames) {
  // The second argument picks the side: true gives the bare class name, false appends a space and
  // "enemy", so both sides of one class keep separate levels.
  EXPECT_EQ(PPC::ClassLevelKey(CharacterClass::Zombie_Run, true), "Zombie_Run");
  EXPECT_EQ(PPC::ClassLevelKey(CharacterClass::Archer, false), "Archer enemy");
  EXPECT_EQ(PPC::UpgradeKey(CharacterClass::Giant_King, Stat::MovementSpeed, "impactAmount"),
            "Giant_King_MovementSpeed_impactAmount");
  EXPECT_EQ(PPC::ChestKey(2), "chest_status_2");

  PPC::SetImpactAmount(CharacterClass::Archer, Stat::Health, 2.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat("Archer_Health_impactAmount"), 2.5f);
  EXPECT_FLOAT_EQ(PPC::GetImpactAmount(CharacterClass::Archer, Stat::Health), 2.5f);
  // Damage still reads 0 after Health was set to 2.5, which shows that the stat is part of the
  // key.
  EXPECT_FLOAT_EQ(PPC::GetImpactAmount(CharacterClass::Archer, Stat::Damage), 0.f);

  // The order must follow the numeric values of BonusType, because the loop casts the index to the
  // enum. A further kind needs its name added here, or the loop up to kBonusTypeCount would index
  // past the list.
  const char* kinds[] = {"IncreaseAttackSpeed", "IncreaseTrainingTime", "SummonSwordman",
                         "SummonHealer",        "SummonSpearKing",      "SummonGiantKing"};
  for (int i = 0; i < kBonusTypeCount; ++i) {
    // Amounts run from 1 upwards, so each kind gets its own value and a kind stored under a
    // neighbour's key is noticed.
    PPC::SetItemAmount(BonusType(i), i + 1);
    EXPECT_EQ(Store().GetInt(kinds[i]), i + 1);
  }
}

TEST_F(PlayerPrefControllerTest, FlagsAndChestsAreStoredAsOneOrZero) {
  EXPECT_EQ(PPC::GetFirstDrag(), 0);
  PPC::SetFirstDrag();
  EXPECT_EQ(Store().GetInt("first_drag"), 1);
  for (int chest = 0; chest < 3; ++chest) EXPECT_FALSE(PPC::GetDailyChestState(chest));
  PPC::SetDailyChestStatus(1, true);
  EXPECT_EQ(Store().GetInt("chest_status_1"), 1);
  EXPECT_TRUE(PPC::GetDailyChestState(1));
  PPC::SetDailyChestStatus(1, false);
  // Fallback 7 would be returned if the key had been removed, so false must be written as an
  // explicit 0.
  EXPECT_EQ(Store().GetInt("chest_status_1", 7), 0);
  PPC::SetRemoveAds(true);
  PPC::SetSubscription(false);
  EXPECT_EQ(Store().GetInt("remove_ads"), 1);
  EXPECT_EQ(Store().GetInt("subcription", 7), 0);
}

TEST_F(PlayerPrefControllerTest, DateTimesAreStoredAsLocalTextAndClearedToEmpty) {
  // Day 23 cannot pass for a month, and the single-digit minute and second show the zero padding:
  // 5 and 9 become 05 and 09.
  DateTime t{2026, 12, 23, 14, 5, 9};
  using Getter = std::optional<DateTime> (*)();
  using Setter = void (*)(std::optional<DateTime>);
  struct Case {
    const char* key;
    Getter get;
    Setter set;
  } cases[] = {{"last-day", PPC::GetLastDay, PPC::SetLastDay},
               {"last-day-gift", PPC::GetLastDayClaimReward, PPC::SetLastDayClaimReward},
               {"last-time-spin-free", PPC::GetLastTimeSpinFree, PPC::SetLastTimeSpinFree},
               {"last_time_show_offer", PPC::GetLastTimeShowOffer, PPC::SetLastTimeShowOffer}};
  for (const Case& c : cases) {
    // Before the first set the getter must return no date at all, not some default date.
    EXPECT_FALSE(c.get()) << c.key;
    c.set(t);
    EXPECT_EQ(Store().GetString(c.key), "2026-12-23T14:05:09") << c.key;
    EXPECT_EQ(c.get(), std::optional<DateTime>(t)) << c.key;
    c.set(std::nullopt);
    // Clearing must leave the key in place; a removed key would return the fallback "x".
    EXPECT_EQ(Store().GetString(c.key, "x"), "") << c.key;
  }
  PPC::SetStartTime(CharacterClass::Wizard, Stat::Cost, t);
  EXPECT_EQ(Store().GetString("Wizard_Cost_startTime"), "2026-12-23T14:05:09");
  EXPECT_EQ(PPC::GetStartTime(CharacterClass::Wizard, Stat::Cost), std::optional<DateTime>(t));
}

TEST_F(PlayerPrefControllerTest, AnItemKindOutsideTheSixIsNeverStored) {
  LogCapture log;
  PPC::SetItemAmount(BonusType(9), 4);
  EXPECT_FALSE(Store().HasKey(""));
  EXPECT_EQ(PPC::GetItemAmount(BonusType(9)), 0);
  // One entry is expected after both the write and the read above, so only one of the two calls
  // may log.
  EXPECT_EQ(log.Size(), 1u);
}

TEST_F(PlayerPrefControllerTest, SetStoreHandsOverTheStore) {
  auto store = rc::CreateMemoryStore();
  store->SetInt("level", 12);
  // The raw pointer is taken before the move, since the owner no longer holds the store
  // afterwards. Comparing addresses then proves that this very object is in use, not a copy.
  rc::KeyValueStore* raw = store.get();
  PPC::SetStore(std::move(store));
  EXPECT_EQ(&PPC::Store(), raw);
  EXPECT_EQ(PPC::GetLevel(), 12);
  // Passing null drops the current store too: level 12 is gone and the default 0 is back.
  PPC::SetStore(nullptr);
  EXPECT_EQ(PPC::GetLevel(), 0) << "null leaves a fresh memory store";
}

}  // namespace
