// The player's army: purchases against gold and the troop cap, the training queue, refunds,
// archer towers on a retreat, and free troops.
#include "../BattleHarness.h"

namespace {

constexpr int kSword = GameConstant::TROOP_SWORD;
constexpr int kWizard = GameConstant::TROOP_WIZARD;
constexpr int kSpear = GameConstant::TROOP_SPEAR;
constexpr int kMiner = GameConstant::TROOP_MINER;
constexpr int kArcher = GameConstant::TROOP_ARCHER;
constexpr int kGiant = GameConstant::TROOP_GIANT;

class PlayerArmyTest : public battle_test::BattleTest {
 protected:
  // Level 0: no free miners, and the enemy waits 30 s before it buys anything.
  void SetUp() override {
    BattleTest::SetUp();
    // The first frame has run, so the controllers have started before a test body begins. Tests
    // with a table of cases call this again to give each case a new battle.
    StartLevel(0);
  }
  int Towers() const { return int(Units(true, CharacterClass::Archer_Tower).size()); }
};

// 48 slots plus a spear's 2 reach the cap of 50 exactly, which is allowed. The wizard then fails
// on slots alone, and gold, slots and queue must stay as they were.
TEST_F(PlayerArmyTest, ASpearFillsTheLastTwoSlotsAndAWizardIsThenRefusedWithoutTakingGold) {
  int refusedForGold = 0, refusedForCap = 0;
  // The event's flag is true for a lack of gold and false for the cap; the conditional picks which
  // counter to raise.
  rc::Subscription s = player().purchaseRefusedEvent.Subscribe([&](bool gold) { ++(gold ? refusedForGold : refusedForCap); });
  player().numberOfTroops = 48;
  player().coins = 5000.f;
  const float spear = player().GetCost(kSpear), wizard = player().GetCost(kWizard);
  ASSERT_GT(spear, 0.f);
  ASSERT_LE(spear + wizard, 5000.f) << "both are affordable: only the cap can refuse the wizard";

  player().BuyTroop(kSpear);
  // Slots and gold are taken at purchase, while the spear is still in the queue.
  EXPECT_EQ(player().numberOfTroops, 50);
  EXPECT_FLOAT_EQ(player().coins, 5000.f - spear);
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{kSpear});

  player().BuyTroop(kWizard);
  EXPECT_EQ(player().numberOfTroops, 50);
  EXPECT_FLOAT_EQ(player().coins, 5000.f - spear) << "a refused purchase takes no gold";
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{kSpear});
  EXPECT_EQ(refusedForCap, 1);
  EXPECT_EQ(refusedForGold, 0);
  EXPECT_FALSE(SoundStarted("notify_error")) << "the cap flash is silent";
}

TEST_F(PlayerArmyTest, OneGoldShortIsRefusedWithTheErrorSound) {
  int refusedForGold = 0, bought = 0;
  // Adding the flag counts refusals for gold only; a refusal for the cap would add 0.
  rc::Subscription s1 = player().purchaseRefusedEvent.Subscribe([&](bool gold) { refusedForGold += gold; });
  rc::Subscription s2 = player().buyTroopEvent.Subscribe([&](int) { ++bought; });
  const float cost = player().GetCost(kSword);
  ASSERT_GT(cost, 1.f);
  player().coins = cost - 1.f;

  player().BuyTroop(kSword);
  EXPECT_TRUE(SoundStarted("notify_error"));
  EXPECT_EQ(refusedForGold, 1);
  EXPECT_EQ(bought, 0);
  EXPECT_FLOAT_EQ(player().coins, cost - 1.f);
  EXPECT_EQ(player().numberOfTroops, 0);
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
}

// Training is sequential: the timer belongs to the head of the queue and starts again for the next
// entry. Units are looked for about 0.1 s before and after each one is due.
TEST_F(PlayerArmyTest, OnlyTheHeadOfTheQueueTrainsAndAMinerIsReportedWhenItArrives) {
  player().coins = 5000.f;
  player().BuyTroop(kSword);
  player().BuyTroop(kMiner);
  EXPECT_FALSE(game().playerBoughtMiner) << "buying a miner is not yet having one";
  const float sword = player().GetTrainingTime(kSword), miner = player().GetTrainingTime(kMiner);
  ASSERT_GT(sword, 0.5f);
  ASSERT_GT(miner, 0.5f);

  Run(sword - 0.1f);
  EXPECT_TRUE(Units(true, CharacterClass::Sword).empty());
  Run(0.2f);
  EXPECT_EQ(Units(true, CharacterClass::Sword).size(), 1u);
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{kMiner});

  // The miner only started training when the sword left the queue.
  Run(miner - 0.2f);
  // About 0.1 s had already passed since the sword left, so the miner is still roughly 0.1 s short
  // here, and the 0.3 s below carries it past the end.
  EXPECT_TRUE(Units(true, CharacterClass::Miner).empty());
  EXPECT_FALSE(game().playerBoughtMiner);
  Run(0.3f);
  EXPECT_EQ(Units(true, CharacterClass::Miner).size(), 1u);
  EXPECT_TRUE(game().playerBoughtMiner);
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
  EXPECT_FLOAT_EQ(player().timer, 0.f);
  EXPECT_EQ(player().spawnedTroops.size(), 2u);
  EXPECT_EQ(player().numberOfTroops, 2) << "slots were taken at purchase, not again at spawn";
}

// The queue is searched from the back: refunding a sword from sword, archer, sword removes the
// third entry, so the head and its timer stay. From sword, archer the only sword is the head, and
// the archer starts at 0.
TEST_F(PlayerArmyTest, ARefundTakesTheLastQueuedCopyAndRestartsTrainingOnlyWhenThatWasTheHead) {
  struct Case {
    const char* name;
    std::vector<int> queue;
    int refund;
    std::vector<int> after;
    bool timerKept;
  } cases[] = {
      {"a later copy goes, the head keeps training", {kSword, kArcher, kSword}, kSword, {kSword, kArcher}, true},
      {"the head itself goes, the next starts afresh", {kSword, kArcher}, kSword, {kArcher}, false},
      {"the last archer goes, the sword keeps training", {kSword, kArcher}, kArcher, {kSword}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(0);
    player().coins = 5000.f;
    for (int t : c.queue) player().BuyTroop(t);
    const int slots = player().numberOfTroops;
    const float coins = player().coins;
    // One second gives the timer a value that a reset would visibly lose. The assertions that
    // follow make sure the sword has not finished, which would change the queue before the refund.
    Run(1.f);
    ASSERT_GT(player().timer, 0.9f);
    ASSERT_LT(player().timer, player().GetTrainingTime(kSword)) << "the sword is still training";
    const float elapsed = player().timer;

    player().RefundTroop(c.refund);
    EXPECT_EQ(player().troopTypeToSpawn, c.after);
    EXPECT_EQ(player().numberOfTroops, slots - PlayerController::SlotsOf(c.refund));
    // The full price comes back, even for a unit already partly trained.
    EXPECT_FLOAT_EQ(player().coins, coins + player().GetCost(c.refund));
    EXPECT_FLOAT_EQ(player().timer, c.timerKept ? elapsed : 0.f);
  }
}

TEST_F(PlayerArmyTest, RefundingATypeThatIsNotQueuedChangesNothing) {
  player().coins = 5000.f;
  player().BuyTroop(kSword);
  Run(1.f);
  const float timer = player().timer, coins = player().coins;
  int refunds = 0;
  rc::Subscription s = player().refundTroopEvent.Subscribe([&](int) { ++refunds; });

  player().RefundTroop(kGiant);
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{kSword});
  EXPECT_FLOAT_EQ(player().coins, coins);
  EXPECT_EQ(player().numberOfTroops, 1);
  EXPECT_FLOAT_EQ(player().timer, timer) << "the sword in training keeps its progress";
  EXPECT_EQ(refunds, 0);
}

// The count is slots / 5 + 1 in whole numbers, held between 2 and 10. Ten slots give 3, two give 1
// and are raised to 2, 48 give 9 + 1 = 10, and 56 give 12, cut to 10. With no slots in use none is
// built.
TEST_F(PlayerArmyTest, ARetreatBuildsOneTowerPerFiveSlotsPlusOneBetweenTwoAndTen) {
  struct Case {
    const char* name;
    int troopIndex;
    int alive;
    bool queueOnly;
    int towers;
  } cases[] = {
      {"10 swords", kSword, 10, false, 3},
      {"2 swords: the least", kSword, 2, false, 2},
      {"12 giants, 48 slots", kGiant, 12, false, 10},
      {"14 giants, 56 slots: the most", kGiant, 14, false, 10},
      {"troops only in the queue", kSword, 0, true, 2},
      {"no troops at all", kSword, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(0);
    // The remainder wraps after ten units, so larger groups overlap instead of running on down the
    // field.
    for (int i = 0; i < c.alive; ++i) Spawn(true, c.troopIndex, {-9.f, -1.5f - 0.2f * float(i % 10)});
    // A queued sword holds its slot from the moment of purchase, so a retreat with nobody on the
    // field still counts 1 slot and gets the minimum of 2 towers.
    if (c.queueOnly) {
      player().coins = 5000.f;
      player().BuyTroop(kSword);
    }
    Frame();
    // Taken before the retreat, so that a tower counted as a troop would show up as a difference.
    const int slots = player().numberOfTroops;
    const size_t spawned = player().spawnedTroops.size();

    player().OnBackButtonClicked();
    EXPECT_EQ(Towers(), c.towers);
    EXPECT_EQ(player().numberOfTroops, slots) << "towers take no slots";
    EXPECT_EQ(player().spawnedTroops.size(), spawned) << "towers are not in the spawned list";

    // Any other order takes them down half a second later.
    player().OnAttackButtonClicked();
    // The towers are still standing 0.4 s after the order and gone at 0.6 s, on either side of the
    // half second.
    Run(0.4f);
    EXPECT_EQ(Towers(), c.towers);
    Run(0.2f);
    EXPECT_EQ(Towers(), 0);
  }
}

TEST_F(PlayerArmyTest, EachOrderLocksItsOwnButton) {
  struct Case {
    void (PlayerController::*press)();
    ArmyStatus status;
    bool defend, attack, back;
  } cases[] = {
      {&PlayerController::OnAttackButtonClicked, ArmyStatus::Attack, true, false, true},
      {&PlayerController::OnBackButtonClicked, ArmyStatus::Back, true, true, false},
      {&PlayerController::OnDefenceButtonClicked, ArmyStatus::Defence, false, true, true},
  };
  EXPECT_FALSE(player().defendInteractable) << "the battle starts in defence";
  // The orders run one after another in the same battle, so each case also shows that the previous
  // order's button is unlocked again.
  for (const Case& c : cases) {
    (player().*c.press)();
    EXPECT_EQ(player().armyStatus, c.status);
    EXPECT_EQ(player().defendInteractable, c.defend);
    EXPECT_EQ(player().attackInteractable, c.attack);
    EXPECT_EQ(player().backInteractable, c.back);
  }
}

TEST_F(PlayerArmyTest, FreeTroopsIgnoreTheCapAndAnIndexWithoutATemplateIsSkipped) {
  // The army starts at the cap, so if free troops respected it none of the five would appear.
  player().numberOfTroops = 50;
  const float coins = player().coins;
  MainController::Immortal();  // the rescue: three swords, two archers and 1000 gold
  // Index 42 has no template: the request for two units must add neither units nor slots.
  player().StartSupportSpawn(42, 2, true);
  Run(1.f);
  EXPECT_EQ(Units(true, CharacterClass::Sword).size(), 3u);
  EXPECT_EQ(Units(true, CharacterClass::Archer).size(), 2u);
  // Free troops still take slots: 50 + 3 swords + 2 archers = 55, above the cap that purchases
  // obey.
  EXPECT_EQ(player().numberOfTroops, 55);
  EXPECT_EQ(player().spawnedTroops.size(), 5u);
  EXPECT_FLOAT_EQ(player().coins, coins + 1000.f);
}

TEST_F(PlayerArmyTest, RemainingTroopsComeBackWithTheirHitPointsAndUnknownClassesAreSkipped) {
  // The skipped records stand before and between the valid ones, so passing over one must not end
  // the loop: the spear comes after both.
  std::vector<RemainTroopData> records(4);
  records[0].characterClass = CharacterClass::Healer;  // summoned: no troop index, no template
  records[0].remainHP = 50.f;
  records[1].characterClass = CharacterClass::Sword;
  records[1].remainHP = 30.f;
  records[2].characterClass = CharacterClass::Miner;  // miners never carry over
  records[2].remainHP = 40.f;
  records[3].characterClass = CharacterClass::Spear;
  records[3].remainHP = 70.f;
  MainController::SpawnRemainTroop(records);
  Run(1.f);
  auto swords = Units(true, CharacterClass::Sword);
  auto spears = Units(true, CharacterClass::Spear);
  ASSERT_EQ(swords.size(), 1u);
  ASSERT_EQ(spears.size(), 1u);
  // The two values differ, so hit points given to the wrong unit would be noticed.
  EXPECT_FLOAT_EQ(swords[0]->GetHealth()->healthPoints, 30.f);
  EXPECT_FLOAT_EQ(spears[0]->GetHealth()->healthPoints, 70.f);
  EXPECT_TRUE(Units(true, CharacterClass::Miner).empty());
  // One slot for the sword and two for the spear; the skipped records add none.
  EXPECT_EQ(player().numberOfTroops, 1 + 2);
}

}  // namespace
