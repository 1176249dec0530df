// Soldiers on the field: what they choose to fight, how far a defender chases, how their blows
// land, what their death gives back to the army, and where the formation puts them.
#include "../BattleHarness.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameClock.h"

namespace {

// Puts units on a started level, steps the battle by frames or seconds, and checks the targets,
// slots, positions and counts that result. Spawn gives a unit that walks and dies as usual, while
// Post pins one in place so that a test can isolate sensing or blows. Formation tests run a frame
// between spawning and reading slotIndex, and look at the shared slot table through Slot. The
// attack order gives slots up and the defence order hands them out again, so the order of clicks,
// spawns and deaths decides who holds what.
constexpr int kSword = GameConstant::TROOP_SWORD;
constexpr int kTower = GameConstant::TROOP_ARCHER_TOWER;

class UnitControllerTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartLevel(0);  // no free miners, and no enemy spawns for 30 s
  }
  /// A standing unit: it never walks, and lasts as long as the test.
  CharacterController2D* Post(bool playerSide, rc::Vector3 at) {
    CharacterController2D* u = Spawn(playerSide, kSword, at);
    // Only walking is switched off: the unit still senses and strikes, and a test can set it
    // moving later by restoring the speed.
    u->movementSpeed = 0.f;
    u->GetHealth()->healthPoints = 1e6f;
    return u;
  }
  // The prop has a collider like something that can be sensed, but no CharacterController2D, so
  // its tag is what sets one prop apart from another.
  static rc::GameObject* Prop(const char* tag, rc::Vector3 at) {
    rc::GameObject* o = rc::Scene::CreateObject(std::string("prop ") + tag);
    o->tag = tag;
    o->transform.SetPosition(at);
    o->AddComponent<rc::BoxCollider2D>()->size = {0.6f, 1.5f};
    return o;
  }
  // The index is not checked here; the tests use 0 to 49.
  const DefencePosition& Slot(int i) const { return player().config.defencePositions[size_t(i)]; }
};

TEST_F(UnitControllerTest, SensingSkipsTowersUntaggedPickaxesFriendsAndAnythingBehindTheEnemyBorder) {
  enum class What { EnemySword, EnemyTower, Untagged, Pickaxe, FriendlySword, EnemyBehindBorder };
  struct Case {
    const char* name;
    // The row holds a kind rather than a pointer because the object can be created only after
    // StartLevel has set up the row's own battle.
    What what;
    bool chosen;
  } cases[] = {
      {"an enemy sword", What::EnemySword, true},
      {"an enemy archer tower", What::EnemyTower, false},
      {"an untagged object", What::Untagged, false},
      {"a pickaxe", What::Pickaxe, false},
      {"a friend", What::FriendlySword, false},
      {"an enemy behind the enemy's border", What::EnemyBehindBorder, false},
  };
  // Both points are the same for each row, so distance cannot explain a refusal: the enemy sword
  // row shows that 2 units is near enough to be chosen.
  const rc::Vector3 here{0.f, -1.5f}, there{2.f, -1.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(0);
    GameController::isPause = true;  // nobody walks: only the sensing acts
    CharacterController2D* watcher = Post(true, here);
    rc::GameObject* other = nullptr;
    switch (c.what) {
      case What::EnemySword: other = &Post(false, there)->gameObject(); break;
      case What::EnemyTower: other = &Spawn(false, kTower, there)->gameObject(); break;
      case What::Untagged: other = Prop("Untagged", there); break;
      case What::Pickaxe: other = Prop("Pick axe", there); break;
      case What::FriendlySword: other = &Post(true, there)->gameObject(); break;
      case What::EnemyBehindBorder:
        other = &Post(false, there)->gameObject();
        // The border moves to x = 1.5, between the watcher at 0 and the enemy at 2, which leaves
        // this row different from the first in the border alone.
        enemy().border->transform.SetPosition({there.x - 0.5f, -1.5f});
        break;
    }
    Run(0.2f);
    // Without this check a switched-off observer would let the rows that expect no target pass for
    // the wrong reason.
    ASSERT_TRUE(watcher->GetObserver()->activeInHierarchy());
    EXPECT_EQ(watcher->GetTarget(), c.chosen ? other : nullptr);
  }
}

TEST_F(UnitControllerTest, ADefenderChasesElevenUnitsAheadOfItsSlotThenWalksBackBlind) {
  CharacterController2D* u = Spawn(true, kSword, {-9.f, -1.5f});
  ASSERT_TRUE(RunUntil([&] { return u->bodyState == BodyState::Idle; }, 20.f));
  const rc::Vector3 slot = u->defencePos;
  ASSERT_LT(rc::Vector3::Distance(u->transform().position(), slot), 0.05f);
  // The bait stands 20 units ahead and does not move, so the chaser meets its 11-unit limit 9
  // units short of it and cannot end the chase by killing it.
  CharacterController2D* far = Post(false, {slot.x + 20.f, slot.y});
  u->SetTarget(&far->gameObject());

  float furthest = 0.f;
  ASSERT_TRUE(RunUntil([&] {
    // The distance is taken before the target is tested, so the frame in which the chase is given
    // up counts too. The 0.1 tolerance below leaves room for the last step across the line.
    furthest = std::max(furthest, rc::Vector3::Distance(u->transform().position(), slot));
    return u->GetTarget() == nullptr;
  }, 20.f));
  EXPECT_NEAR(furthest, 11.f, 0.1f) << "it turned back at the 11-unit line";
  EXPECT_FALSE(u->GetObserver()->activeSelf()) << "it walks back without sensing";
  EXPECT_EQ(u->GetDestination(), slot);

  ASSERT_TRUE(RunUntil([&] { return u->bodyState == BodyState::Idle; }, 20.f));
  EXPECT_LT(rc::Vector3::Distance(u->transform().position(), slot), 0.05f);
  EXPECT_TRUE(u->GetObserver()->activeSelf()) << "it senses again once it stands at its slot";
}

TEST_F(UnitControllerTest, EachSwingLandsOneBlowAndOnlyOnTheTarget) {
  CharacterController2D* attacker = Post(true, {10.f, -1.5f});
  // Both enemies share one spot, so a swing that reaches one reaches the other, and only the
  // choice of target can spare the second.
  CharacterController2D* first = Post(false, {10.6f, -1.5f});
  CharacterController2D* second = Post(false, {10.6f, -1.5f});
  std::map<Health*, int> blows;
  int swings = 0, landed = 0;
  std::vector<int> blowsPerSwing;
  rc::Subscription hits = Health::damageEvent().Subscribe([&](Health& victim, CharacterController2D* dealer, float) {
    // The event reports blows from other dealers as well; the filter keeps those the enemies
    // strike back out of the count.
    if (dealer == attacker) ++blows[&victim], ++landed;
  });
  Frame();
  rc::Subscription ends = attacker->GetSkeleton()->onComplete.Subscribe([&](const std::string& anim) {
    // Other animations return before landed is reset, so a stray blow during one of them is
    // carried into the next swing and shows up there as a count of 2.
    if (anim != "stab" && anim != "jump_attack") return;
    ++swings;
    blowsPerSwing.push_back(landed);
    landed = 0;
  });
  Run(10.f);

  // The loop below would pass on an empty list; this makes sure there are swings to judge.
  ASSERT_GE(swings, 5);
  for (size_t i = 0; i < blowsPerSwing.size(); ++i) EXPECT_EQ(blowsPerSwing[i], 1) << "swing " << i;
  // Either enemy may have been picked, so the bystander is worked out afterwards as the one that
  // is not the target.
  rc::GameObject* target = attacker->GetTarget();
  ASSERT_TRUE(target == &first->gameObject() || target == &second->gameObject());
  CharacterController2D* bystander = target == &first->gameObject() ? second : first;
  EXPECT_EQ(blows[bystander->GetHealth()], 0) << "the weapon also touches the bystander";
  // Post wrote only healthPoints, so this also relies on maxHealthPoint having taken the same 1e6
  // by now.
  EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, bystander->GetHealth()->maxHealthPoint);
}

TEST_F(UnitControllerTest, AttackersLoseADeadTargetAtOnceAndMarchOnTowardTheStatue) {
  CharacterController2D* attacker = Post(true, {10.f, -1.5f});
  CharacterController2D* victim = Post(false, {10.6f, -1.5f});
  Frame();
  player().OnAttackButtonClicked();
  ASSERT_TRUE(RunUntil([&] { return attacker->GetTarget() == &victim->gameObject(); }, 2.f));
  // The speed comes back only after the target is taken; earlier, the attack order could have
  // walked the unit past its victim.
  attacker->movementSpeed = 2.f;
  Kill(victim);
  // No frame runs between the death and this check: the target must be dropped by the death
  // itself, not by the next sensing.
  EXPECT_EQ(attacker->GetTarget(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return attacker->bodyState != BodyState::Attacking; }, 2.f));
  Run(0.5f);
  EXPECT_EQ(attacker->GetDestination(), attacker->oppositeStatuePos);
  // Half a second at speed 2 covers at most 1 unit from x = 10; asking for 0.2 leaves time to get
  // going.
  EXPECT_GT(attacker->transform().position().x, 10.2f) << "it walks on";
}

TEST_F(UnitControllerTest, ADeathReleasesExactlyTheSlotsTheArmyCountedForTheUnit) {
  struct Case {
    const char* name;
    bool playerSide;
    int troopIndex;
    CharacterClass c;
    int counted;
  } cases[] = {
      {"a player sword", true, kSword, CharacterClass::Sword, 1},
      {"a giant king summoned through index 9", true, 9, CharacterClass::Giant_King, 0},
      {"an enemy sword", false, kSword, CharacterClass::Sword, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(0);
    Army& a = army(c.playerSide);
    if (c.playerSide) {
      player().StartSupportSpawn(c.troopIndex, 1, true);
    } else {
      // No waiting time and ample coins, so that neither can make SpawnTroop refuse.
      enemy().prepareTime = 0.f;
      enemy().coins = 1e4f;
      ASSERT_TRUE(enemy().SpawnTroop(c.c));
    }
    Frame();
    auto units = Units(c.playerSide, c.c);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(a.numberOfTroops, c.counted);
    Kill(units[0]);
    // The sword goes from 1 to 0, while the king, counted as 0, must stay at 0 and not drop to -1.
    EXPECT_EQ(a.numberOfTroops, 0);
    EXPECT_TRUE(a.SpawnedTroops().empty());
    Kill(units[0]);  // a second death changes nothing
    EXPECT_EQ(a.numberOfTroops, 0);
  }
}

TEST_F(UnitControllerTest, AWizardsCloneDiesWithoutTouchingTheTroopCount) {
  CharacterController2D* clone = Spawn(true, kSword, {0.f, -1.5f});
  clone->isClone = true;
  // The 7 is arbitrary but not zero, so a wrongful subtraction would show as 6 even if the count
  // were clamped at zero.
  player().numberOfTroops = 7;
  Frame();
  Kill(clone);
  EXPECT_EQ(player().numberOfTroops, 7);
}

TEST_F(UnitControllerTest, ADeadAttackerFreesNoSlotItNoLongerHolds) {
  CharacterController2D* x = Spawn(true, kSword, {-9.f, -1.5f});
  Frame();
  ASSERT_EQ(x->slotIndex, 0);
  player().OnAttackButtonClicked();  // x gives its slot up; slot 0 goes to the next arrival
  CharacterController2D* y = Spawn(true, kSword, {-9.f, -2.f});
  Frame();
  ASSERT_EQ(y->slotIndex, 0);
  ASSERT_FALSE(Slot(0).available);

  Kill(x);
  EXPECT_FALSE(Slot(0).available) << "y still stands there";
  CharacterController2D* z = Spawn(true, kSword, {-9.f, -2.5f});
  Frame();
  // Had x's death freed slot 0, z would have taken it; landing in slot 1 shows that y's claim
  // held.
  EXPECT_EQ(z->slotIndex, 1);
  Kill(y);
  EXPECT_TRUE(Slot(0).available) << "a holder's death frees its slot";
}

TEST_F(UnitControllerTest, AUnitThatFindsNoSlotDefendsAtTheArmysDefencePosition) {
  std::vector<CharacterController2D*> units;
  // Fifty units fill the slots and the 51st is left over; the modulo wraps its y back to -4, where
  // the first one spawned.
  for (int i = 0; i < 51; ++i) units.push_back(Spawn(true, kSword, {-9.f, -4.f + 0.1f * float(i % 50)}));
  Frame();
  for (int i = 0; i < 50; ++i) ASSERT_FALSE(Slot(i).available);
  CharacterController2D* last = units.back();
  const rc::Vector3 line = player().defencePos->transform.position();
  EXPECT_EQ(last->defencePos, line);
  EXPECT_EQ(last->GetDestination(), line);
  Run(1.f);
  // It set out from x = -9, so this asks for more than 1 unit of walking in the second.
  EXPECT_GT(last->transform().position().x, -8.f) << "it walks out toward the defence line";
}

TEST_F(UnitControllerTest, ASixthUnitStartsTheNextRowAndALowerPrioritySkipsAHigherRow) {
  std::vector<CharacterController2D*> front;
  // Rows hold five slots, 0-4, 5-9 and 10-14. Six units of priority 2 fill the first row and open
  // the second, which leaves 6 to 9 free but closed to priority 1.
  for (int i = 0; i < 6; ++i) front.push_back(Spawn(true, kSword, {-9.f, -1.f - 0.3f * float(i)}, 2));
  CharacterController2D* low = Spawn(true, kSword, {-9.f, -3.f}, 1);
  Frame();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(front[size_t(i)]->slotIndex, i);
  EXPECT_EQ(front[5]->slotIndex, 5);
  EXPECT_EQ(low->slotIndex, 10) << "row 1 belongs to priority 2 though it has free places";
  EXPECT_EQ(Slot(10).priorityValue, 1);
}

TEST_F(UnitControllerTest, AnEnemySwordsDeathCountsForTodayOnlyWhileTheSavedDayIsToday) {
  struct Case {
    const char* name;
    bool savedToday;
    int counted;
  } cases[] = {{"the saved day is today", true, 1}, {"no day saved yet", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(0);
    // The counter is static and would otherwise carry the first row's kill into the second.
    MainModel::playerIndex.swordKilledInDay = 0;
    PlayerPrefController::SetLastDay(c.savedToday ? std::optional<DateTime>(GameClock::Now()) : std::nullopt);
    CharacterController2D* enemySword = Post(false, {20.f, -1.5f});
    CharacterController2D* ownSword = Post(true, {0.f, -1.5f});
    Frame();
    // Both sides lose a sword, so a count of 1 shows that the player's own loss is left out.
    Kill(ownSword);
    Kill(enemySword);
    EXPECT_EQ(MainModel::playerIndex.swordKilledInDay, c.counted);
  }
}

TEST_F(UnitControllerTest, AHigherPriorityTakesTheFrontRowAndPushesTheOthersOneRowBack) {
  CharacterController2D* a1 = Spawn(true, kSword, {-9.f, -1.f}, 1);
  CharacterController2D* a2 = Spawn(true, kSword, {-9.f, -1.5f}, 1);
  CharacterController2D* a3 = Spawn(true, kSword, {-9.f, -2.f}, 1);
  CharacterController2D* b = Spawn(true, kSword, {-9.f, -2.5f}, 2);
  // Run twice, once after the arrivals and once after an attack and a defence order, since both
  // ways of placing must agree.
  auto expectLayout = [&] {
    EXPECT_EQ(b->slotIndex, 0);
    EXPECT_EQ(a1->slotIndex, 5);
    EXPECT_EQ(a2->slotIndex, 6);
    EXPECT_EQ(a3->slotIndex, 7);
    // A row's priority covers its empty slots too: b stands alone in row 0, yet all five slots
    // read 2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(i).priorityValue, 2) << "slot " << i;
    for (int i = 5; i < 10; ++i) EXPECT_EQ(Slot(i).priorityValue, 1) << "slot " << i;
    for (int i : {1, 2, 3, 4, 8, 9}) EXPECT_TRUE(Slot(i).available) << "slot " << i;
    const rc::Vector3 first = player().config.firstPos;
    // Slot 7 is row 1, place 2 (7 / 5 and 7 % 5): one row back is 1.6 in x, and two places along
    // is 2 in y.
    EXPECT_NEAR(a3->defencePos.x, first.x - 1.6f, 1e-4f);
    EXPECT_NEAR(a3->defencePos.y, first.y - 2.f, 1e-4f);
  };
  Frame();
  expectLayout();
  // An attack releases everything; the next defence order places the same way.
  player().OnAttackButtonClicked();
  player().OnDefenceButtonClicked();
  expectLayout();
}

}  // namespace
