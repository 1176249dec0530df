// Every fighting class through its own rig: its attack animation's event makes the blow land on
// its target and its end frees the body; a knocked-down soldier neither attacks nor holds a live
// weapon until it is up again; and a death gives back exactly the troop slots its arrival took.
#include "../BattleHarness.h"

namespace {

using C = CharacterClass;

class FightingClassesTest : public battle_test::ClassTest {};

TEST_F(FightingClassesTest, EachClassLandsItsBlowsOnItsTargetAndIsFreedAfterEachAttack) {
  struct Case {
    C c;
    float distance;    // to the target, inside the class's reach
    bool arrows;       // about one arrow in five misses
    float speedBonus;  // on top of the attack speed, for the attack animations and after
  } cases[] = {
      {C::Sword, 0.5f, false, 0.2f},   {C::Spear, 0.9f, false, 0.f},     {C::Spear_King, 0.9f, false, 0.f},
      {C::Giant, 1.f, false, 0.f},     {C::Giant_King, 1.f, false, 0.f}, {C::Wizard, 3.f, false, 0.f},
      {C::Archer, 4.f, true, 0.f},     {C::Archer_Tower, 4.f, true, 0.f},
  };
  for (bool playerSide : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(playerSide ? "player " : "enemy ") + std::string(ToString(c.c)));
      StartLevel();
      // Each side fights a little ahead of its own formation, where no recall turns it back.
      const float facing = playerSide ? 1.f : -1.f, x = playerSide ? 10.f : 25.f;
      CharacterController2D* attacker = Post(playerSide, c.c, {x, -1.5f});
      attacker->movementSpeed = 1.f;  // it follows a target a blast has pushed away
      CharacterController2D* target = Post(!playerSide, C::Sword, {x + facing * c.distance, -1.5f});
      target->attackRange = 0.1f;  // it does not hit back
      Frame();
      attacker->SetTarget(&target->gameObject());
      BlowLog blows;
      int attacks = 0;
      bool wasAttacking = false;
      for (int i = 0; i < int(12.f / kFrame); ++i) {
        Frame();
        bool attacking = attacker->bodyState == BodyState::Attacking;
        if (attacking && !wasAttacking && ++attacks == 1) {
          EXPECT_FLOAT_EQ(attacker->GetSkeleton()->timeScale, attacker->attackSpeed + c.speedBonus);
        }
        wasAttacking = attacking;
      }
      int landed = 0;
      for (const auto& blow : blows.On(target))
        if (blow.dealer == attacker) {
          ++landed;
          EXPECT_FLOAT_EQ(blow.amount, attacker->damage);
        }
      EXPECT_GE(attacks, 3) << "each attack ends and frees the body for the next";
      EXPECT_GE(landed, c.arrows ? 2 : attacks - 1) << "of " << attacks << " attacks";
      EXPECT_EQ(blows.Victims(), 1u) << "only the target is hurt";
    }
  }
}

TEST_F(FightingClassesTest, AKnockedDownSoldierStartsNoAttackUntilItsFallHasEnded) {
  for (C c : {C::Sword, C::Spear, C::Archer}) {
    SCOPED_TRACE(ToString(c));
    StartLevel();
    CharacterController2D* soldier = Post(true, c, {10.f, -1.5f});
    CharacterController2D* target = Post(false, C::Sword, {10.7f, -1.5f});
    target->attackRange = 0.1f;  // it does not hit back
    Frame();
    soldier->SetTarget(&target->gameObject());
    soldier->attackTimer = soldier->attackDuration;  // it would attack at once
    soldier->Fall();
    ASSERT_EQ(soldier->bodyState, BodyState::Falling);

    int framesDown = 0;
    while (soldier->bodyState == BodyState::Falling && framesDown < 300) {
      EXPECT_EQ(Playing(soldier), "fall");
      Frame();
      ++framesDown;
    }
    EXPECT_NEAR(framesDown * kFrame, 0.6f, 0.05f) << "down for the length of \"fall\"";
    EXPECT_EQ(soldier->bodyState, BodyState::None);
    EXPECT_TRUE(RunUntil([&] { return soldier->bodyState == BodyState::Attacking; }, soldier->attackDuration + 0.5f))
        << "it attacks again once it is up";
  }
}

TEST_F(FightingClassesTest, ASoldierKnockedDownMidSwingHoldsNoLiveWeaponAndItsNextSwingLands) {
  for (C c : {C::Sword, C::Spear}) {
    SCOPED_TRACE(ToString(c));
    StartLevel();
    CharacterController2D* soldier = Post(true, c, {10.f, -1.5f});
    CharacterController2D* target = Post(false, C::Sword, {10.7f, -1.5f});
    target->attackRange = 0.1f;
    Frame();
    soldier->SetTarget(&target->gameObject());
    soldier->attackTimer = soldier->attackDuration;
    BlowLog blows;
    ASSERT_TRUE(RunUntil([&] { return blows.On(target).size() == 1; }, 3.f));
    ASSERT_EQ(soldier->bodyState, BodyState::Attacking) << "knocked down in the middle of the swing";
    soldier->Fall();
    EXPECT_FALSE(soldier->GetWeapon()->activeSelf()) << "a soldier on the ground holds no live weapon";

    ASSERT_TRUE(RunUntil([&] { return soldier->bodyState != BodyState::Falling; }, 2.f));
    EXPECT_EQ(blows.On(target).size(), 1u);

    // The first swing after the fall lands.
    ASSERT_TRUE(RunUntil([&] { return soldier->bodyState == BodyState::Attacking; }, soldier->attackDuration + 0.5f));
    ASSERT_TRUE(RunUntil([&] { return soldier->bodyState != BodyState::Attacking; }, 2.f));
    EXPECT_EQ(blows.On(target).size(), 2u);
  }
}

TEST_F(FightingClassesTest, ADeathGivesBackExactlyTheSlotsTheUnitsArrivalTook) {
  struct Case {
    int troopIndex;
    C c;
    int slots;
  } cases[] = {
      {0, C::Sword, 1}, {1, C::Wizard, 3}, {2, C::Spear, 2}, {4, C::Archer, 1}, {5, C::Giant, 4},
      // The summoned classes come through the indexes after the tower's and take no slots.
      {7, C::Healer, 0}, {8, C::Spear_King, 0}, {9, C::Giant_King, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.c));
    StartLevel();
    player().numberOfTroops = 10;
    player().StartSupportSpawn(c.troopIndex, 1, true);
    Frame();
    auto units = Units(true, c.c);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(player().numberOfTroops, 10 + c.slots);
    Kill(units[0]);
    EXPECT_EQ(player().numberOfTroops, 10);
    Run(6.f);  // the body goes 5 s later
    EXPECT_EQ(player().numberOfTroops, 10);
    EXPECT_TRUE(Units(true, c.c).empty());
  }
}

}  // namespace
