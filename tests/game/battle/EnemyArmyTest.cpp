// The enemy's army: its spawn script, the preparation time, its answers to the player's orders
// and to its own losses, and the treasure keys it drops.
#include "../BattleHarness.h"

namespace {

// Builds one script entry; fields not set here keep the defaults of EnemyToSpawn. With `attack`
// set, spawning the entry sends the whole army to attack.
EnemyToSpawn Entry(CharacterClass c, bool attack = false) {
  EnemyToSpawn e;
  e.characterClass = c;
  e.willChangeStatus = attack;
  return e;
}

class EnemyArmyTest : public battle_test::BattleTest {
 protected:
  /// Replaces the level's script with `entries`, ready to spawn at once.
  void Script(std::vector<EnemyToSpawn> entries) {
    // A new config object is assigned instead of editing the current one, so the level's own
    // script keeps its entries and flags.
    auto script = std::make_shared<EnemySpawnerConfig>();
    script->prepareTime = 0.f;
    script->enemyToSpawns = std::move(entries);
    enemy().enemySpawnerConfig = script;
    // The controller holds its own preparation time and timer. Tests call this after the first
    // frame, when the controller has already started, so changing the config alone is not relied
    // on.
    enemy().prepareTime = 0.f;
    enemy().prepareTimer = 0.f;
  }
  int Alive(CharacterClass c) const { return int(Units(false, c).size()); }
  /// `n` enemy swords standing in front of the enemy's home.
  void EnemySwords(int n) {
    // Units are placed 0.3 apart downwards: six of them stand from y = -1 to y = -2.5. The frame
    // after the loop lets them start.
    for (int i = 0; i < n; ++i) Spawn(false, GameConstant::TROOP_SWORD, {38.f, -1.f - 0.3f * float(i)});
    Frame();
  }
};

// Each income event tries the first entry not yet spawned and buys at most one unit. An entry that
// is too dear is not skipped, so cheaper ones behind it have to wait.
TEST_F(EnemyArmyTest, AnUnaffordableEntryBlocksTheRestOfTheScript) {
  StartLevel(2);
  Script({Entry(CharacterClass::Sword), Entry(CharacterClass::Giant), Entry(CharacterClass::Sword)});
  const float sword = enemy().TemplateAt(GameConstant::TROOP_SWORD)->GetComponent<CharacterController2D>()->cost;
  const float giant = enemy().TemplateAt(GameConstant::TROOP_GIANT)->GetComponent<CharacterController2D>()->cost;
  // The giant must cost more than the whole starting purse, otherwise the second event could buy
  // it and nothing would block.
  ASSERT_GT(giant, 2.f * sword);
  enemy().coins = 2.f * sword;

  // The first call buys a sword and leaves the price of one. The other two stop at the giant,
  // although the last sword would be affordable.
  for (int i = 0; i < 3; ++i) enemy().OnCoinAdded();
  EXPECT_EQ(Alive(CharacterClass::Sword), 1);
  EXPECT_EQ(Alive(CharacterClass::Giant), 0);
  EXPECT_FLOAT_EQ(enemy().coins, sword) << "the second sword waits behind the giant";

  // The purse now holds exactly one giant and one sword, so the two calls that follow buy them in
  // script order.
  enemy().coins += giant;
  enemy().OnCoinAdded();
  enemy().OnCoinAdded();
  EXPECT_EQ(Alive(CharacterClass::Giant), 1);
  EXPECT_EQ(Alive(CharacterClass::Sword), 2);
  // The slots are a sword's 1, a giant's 4 and another sword's 1, six in all for three units.
  EXPECT_EQ(enemy().numberOfTroops, 1 + 4 + 1);
  enemy().coins = 1e6f;
  enemy().OnCoinAdded();
  EXPECT_EQ(enemy().enemySpawnedTroops.size(), 3u) << "a finished script buys nothing more";
}

// The cap is 50 slots and counts what the new unit would take: 49 + 1 fits, 50 + 1 does not, and a
// giant at 47 would reach 51.
TEST_F(EnemyArmyTest, TheEnemyNeverGoesPastItsTroopCap) {
  struct Case {
    CharacterClass c;
    int slotsUsed;
    bool spawns;
  } cases[] = {{CharacterClass::Sword, 49, true}, {CharacterClass::Sword, 50, false}, {CharacterClass::Giant, 47, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToString(c.c) << " at " << c.slotsUsed << " slots");
    StartLevel(2);
    Script({Entry(c.c)});
    enemy().coins = 1e5f;
    // The slot count is written directly, so the cap is reached without placing dozens of units.
    enemy().numberOfTroops = c.slotsUsed;
    EXPECT_EQ(enemy().SpawnTroop(c.c), c.spawns);
    // Adding 1 is enough here because the only case that spawns is a sword, which takes one slot.
    EXPECT_EQ(enemy().numberOfTroops, c.slotsUsed + (c.spawns ? 1 : 0));
    EXPECT_EQ(enemy().coins < 1e5f, c.spawns) << "a refused spawn costs nothing";
  }
}

// Two swords come one at a time and only the second entry carries the flag. The first sword,
// already on the field in defence, must turn as well.
TEST_F(EnemyArmyTest, TheEntryThatChangesStatusSendsEveryUnitToAttackWhenItSpawns) {
  StartLevel(2);
  Script({Entry(CharacterClass::Sword), Entry(CharacterClass::Sword, true)});
  enemy().coins = 1e4f;
  enemy().OnCoinAdded();
  Frame();
  EXPECT_EQ(enemy().armyStatus, ArmyStatus::Defence);
  enemy().OnCoinAdded();
  EXPECT_EQ(enemy().armyStatus, ArmyStatus::Attack);
  Frame();
  for (CharacterController2D* u : Units(false, CharacterClass::Sword)) EXPECT_EQ(u->status, ArmyStatus::Attack);
}

TEST_F(EnemyArmyTest, NothingSpawnsBeforeThePreparationTimeHowEverMuchGoldComesIn) {
  StartLevel(0);  // its script waits 30 s and buys swords
  const float prepare = enemy().prepareTime;
  ASSERT_GT(prepare, 10.f);
  enemy().coins = 1e5f;
  Run(prepare - 0.5f);  // five income payments, each a spawn attempt
  EXPECT_EQ(enemy().enemySpawnedTroops.size(), 0u);
  // The two runs together last the preparation plus one payment interval, so one payment falls
  // after the preparation ends and buys a single unit.
  Run(game().timeToAddCoin + 0.5f);  // the next payment comes after the preparation
  EXPECT_EQ(enemy().enemySpawnedTroops.size(), 1u);
}

// The two cases sit on either side of the limit: against 30 player slots, 9 enemy slots retreat
// and 10 stay.
TEST_F(EnemyArmyTest, AStrongPlayerAttackMakesTheEnemyFallBackAfterTimeToGoBack) {
  struct Case {
    int playerSlots, enemySlots;
    bool fallsBack;
  } cases[] = {{30, 9, true}, {30, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerSlots << " against " << c.enemySlots);
    StartLevel(2);
    enemy().SetArmyStatus(ArmyStatus::Attack);
    // Only the slot counters are set; no units are needed for the comparison. Both must be in
    // place before the attack order is given.
    player().numberOfTroops = c.playerSlots;
    enemy().numberOfTroops = c.enemySlots;
    player().OnAttackButtonClicked();
    // The status is read 0.2 s before the delay ends and, after 0.4 s more, 0.2 s past it. This
    // shows that the retreat is delayed and not immediate.
    Run(enemy().timeToGoBack - 0.2f);
    EXPECT_EQ(enemy().armyStatus, ArmyStatus::Attack);
    Run(0.4f);
    EXPECT_EQ(enemy().armyStatus, c.fallsBack ? ArmyStatus::Defence : ArmyStatus::Attack);
  }
}

TEST_F(EnemyArmyTest, AnAttackingEnemyIgnoresThePlayersDefenceOrder) {
  StartLevel(2);
  enemy().SetArmyStatus(ArmyStatus::Attack);
  // The battle starts in defence, so attack is ordered first to make the defence order that
  // follows a real change.
  player().OnAttackButtonClicked();
  player().OnDefenceButtonClicked();
  EXPECT_EQ(enemy().armyStatus, ArmyStatus::Attack);
}

// Six swords less the one killed leave 5 slots. With 16 player slots the gap is 11 and the attack
// ends; with 15 it is exactly 10 and goes on. Were the dead unit still counted, the first gap
// would be 10 and nothing would change.
TEST_F(EnemyArmyTest, ADeathThatLeavesTheAttackOutnumberedByMoreThanTenTurnsItToDefence) {
  struct Case {
    int playerSlots;
    ArmyStatus after;
  } cases[] = {{16, ArmyStatus::Defence}, {15, ArmyStatus::Attack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerSlots << " player slots");
    StartLevel(2);
    EnemySwords(6);
    enemy().SetArmyStatus(ArmyStatus::Attack);
    player().numberOfTroops = c.playerSlots;
    // No frame is stepped after the kill: slot release and status change both happen within the
    // death itself.
    Kill(Units(false, CharacterClass::Sword).front());
    EXPECT_EQ(enemy().numberOfTroops, 5) << "the dead sword's slot is released before the check";
    EXPECT_EQ(enemy().armyStatus, c.after);
  }
}

TEST_F(EnemyArmyTest, OnTheSecondLevelEveryEnemyDeathIsAnnouncedForTheTutorial) {
  // Levels count from zero, so 1 is the second level and 2 serves as the counterexample.
  for (int level : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    StartLevel(level);
    int announced = 0;
    // The event is static and outlives a battle. The subscription is declared inside the loop so
    // that it ends with its case and cannot count deaths of the next.
    rc::Subscription s = EnemyController::troopDeadEvent().Subscribe([&] { ++announced; });
    EnemySwords(2);
    for (CharacterController2D* u : Units(false, CharacterClass::Sword)) Kill(u);
    EXPECT_EQ(announced, level == 1 ? 2 : 0);
  }
}

TEST_F(EnemyArmyTest, KeysDropOnlyFromTheKeyLevelWhileFewerThanThreeAreHeldOrFlying) {
  struct Case {
    const char* name;
    int level;
    int keysAtStart, keysLater;
    int drops;
  } cases[] = {
      {"at the key level with none held", int(MainModel::levelDropKeyTreasure), 0, 0, 1},
      {"below the key level", int(MainModel::levelDropKeyTreasure) - 1, 0, 0, 0},
      {"with three keys held", int(MainModel::levelDropKeyTreasure), 3, 3, 0},
      {"with the third key gained during the battle", int(MainModel::levelDropKeyTreasure), 2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded without a frame so that the key count is set before the controllers
    // start. The later count is written after that frame, which separates a key held at the start
    // from one gained in battle.
    LoadLevel(c.level);
    MainModel::keyTreasure = c.keysAtStart;
    Frame();
    MainModel::keyTreasure = c.keysLater;
    int dropped = 0;
    rc::Subscription s = enemy().keyDroppedEvent.Subscribe([&] { ++dropped; });
    // Each death is a one-in-five chance; a hundred of them settle it for any seed.
    for (int i = 0; i < 100; ++i) enemy().OnTroopDead();
    EXPECT_EQ(dropped, c.drops) << "maxKeyDropable is 1";
  }
}

TEST_F(EnemyArmyTest, TheNextBattleOfALevelPlaysItsWholeScriptAgain) {
  StartLevel(2);
  enemy().prepareTime = 0.f;
  enemy().coins = 1e5f;
  // One event spawns one entry, so five calls finish the script only while this level has at most
  // five entries.
  for (int i = 0; i < 5; ++i) enemy().OnCoinAdded();
  const auto& entries = enemy().enemySpawnerConfig->enemyToSpawns;
  ASSERT_TRUE(std::all_of(entries.begin(), entries.end(), [](const EnemyToSpawn& e) { return e.isSpawned; }));

  StartLevel(2);
  // The config is fetched again because the reference taken above belongs to the previous battle.
  const auto& again = enemy().enemySpawnerConfig->enemyToSpawns;
  EXPECT_TRUE(std::none_of(again.begin(), again.end(), [](const EnemyToSpawn& e) { return e.isSpawned; }));
  enemy().prepareTime = 0.f;
  enemy().coins = 1e5f;
  enemy().OnCoinAdded();
  EXPECT_EQ(enemy().enemySpawnedTroops.size(), 1u);
}

TEST_F(EnemyArmyTest, AKeyInFlightCountsTowardTheThreeAndIsCreditedWhenItArrives) {
  LoadLevel(3);
  MainModel::keyTreasure = 2;
  Frame();
  // Raised so that the per-battle limit cannot be what stops the second key; only the rule of
  // three held or flying is left to do it.
  enemy().maxKeyDropable = 5;
  int dropped = 0;
  rc::Subscription s = enemy().keyDroppedEvent.Subscribe([&] { ++dropped; });

  enemy().DropKey();
  enemy().DropKey();  // two held and one flying: no room for another
  for (int i = 0; i < 100; ++i) enemy().OnTroopDead();
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(MainModel::keyTreasure, 2);
  // The flight ends between 1.4 s and 1.6 s after the drop, and the key is credited only then.
  Run(1.4f);
  EXPECT_EQ(MainModel::keyTreasure, 2) << "the key is still flying";
  Run(0.2f);
  EXPECT_EQ(MainModel::keyTreasure, 3);
  EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 3) << "kept in the profile";
}

}  // namespace
