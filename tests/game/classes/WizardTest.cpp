// Wizards' summons: soldiers of the wizard's own army, up to its summon limit in its life, made
// only while it has no target and its army is not retreating, and never counted in the troops.
#include "../BattleHarness.h"

#include "game/units/Wizard.h"

namespace {

using C = CharacterClass;

class WizardTest : public battle_test::ClassTest {
 protected:
  static std::vector<CharacterController2D*> Clones(bool playerSide) {
    std::vector<CharacterController2D*> out;
    for (CharacterController2D* u : Units(playerSide, C::Sword))
      if (u->isClone) out.push_back(u);
    return out;
  }
};

TEST_F(WizardTest, AWizardSummonsItsLimitOfItsOwnArmysSwordsmenWhoNeverCountInTheTroops) {
  for (bool playerSide : {true, false}) {
    SCOPED_TRACE(playerSide ? "a player wizard" : "an enemy wizard");
    StartLevel();
    Army& own = army(playerSide);
    // Each wizard stands at its own army's formation, far from any enemy.
    CharacterController2D* wizard = Post(playerSide, C::Wizard, {playerSide ? 3.f : 29.f, -1.5f});
    Frame();
    auto* part = wizard->GetComponent<Wizard>();
    ASSERT_EQ(part->maxSoldier, int(wizard->summonLimit));
    ASSERT_GT(part->maxSoldier, 1);
    const int troops = own.numberOfTroops;
    rc::GameObject* swordTemplate = TemplateFor(playerSide, C::Sword);
    const auto* sword = swordTemplate->GetComponent<CharacterController2D>();
    const float swordHealth = swordTemplate->GetComponent<Health>()->healthPoints;

    Run(part->evocationDuration * float(part->maxSoldier + 3));
    std::vector<CharacterController2D*> clones = Clones(playerSide);
    ASSERT_EQ(int(clones.size()), part->maxSoldier);
    EXPECT_EQ(part->soldierSpawned, part->maxSoldier);
    EXPECT_EQ(own.numberOfTroops, troops) << "clones take no troop slots";
    for (CharacterController2D* clone : clones) {
      EXPECT_EQ(clone->isPlayerTrooper, playerSide);
      EXPECT_EQ(clone->tag(), wizard->tag());
      EXPECT_EQ(clone->gameObject().parent(), &own.gameObject());
      EXPECT_FLOAT_EQ(clone->damage, sword->damage);
      EXPECT_FLOAT_EQ(clone->GetHealth()->maxHealthPoint, swordHealth);
      EXPECT_EQ(std::count(own.SpawnedTroops().begin(), own.SpawnedTroops().end(), clone), 1);
    }

    // A clone's death frees nothing, while it lies dying or once it is gone, and the wizard
    // has used its summons up for good.
    Kill(clones[0]);
    EXPECT_EQ(own.numberOfTroops, troops);
    Run(2.f);
    EXPECT_EQ(own.numberOfTroops, troops);
    Run(part->evocationDuration * 2.f);
    EXPECT_EQ(own.numberOfTroops, troops);
    EXPECT_EQ(int(Clones(playerSide).size()), part->maxSoldier - 1);
  }
}

TEST_F(WizardTest, AWizardHoldsItsSummonWhileItHasATargetOrItsArmyRetreats) {
  enum class Hold { Target, Retreat };
  struct Case {
    const char* name;
    Hold hold;
    bool timerRuns;
  } cases[] = {
      {"while it has a target", Hold::Target, true},
      {"while its army retreats", Hold::Retreat, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    CharacterController2D* wizard = Post(true, C::Wizard, {3.f, -1.5f});
    CharacterController2D* foe = Post(false, C::Sword, {15.f, -1.5f});  // beyond the spell's reach
    Frame();
    auto* part = wizard->GetComponent<Wizard>();
    if (c.hold == Hold::Target) wizard->SetTarget(&foe->gameObject());
    else player().OnBackButtonClicked();
    const float held = part->evocationDuration + 2.f;
    Run(held);
    EXPECT_TRUE(Clones(true).empty());
    EXPECT_NE(wizard->bodyState, BodyState::Working);
    if (c.timerRuns) EXPECT_GE(part->evoTimer, held - 0.1f);
    else EXPECT_LT(part->evoTimer, 0.1f);

    if (c.hold == Hold::Target) {
      wizard->SetTarget(nullptr);
      Frame();
      EXPECT_EQ(wizard->bodyState, BodyState::Working) << "it summons as soon as the target is gone";
    } else {
      player().OnDefenceButtonClicked();
      EXPECT_TRUE(RunUntil([&] { return wizard->bodyState == BodyState::Working; }, part->evocationDuration + 0.2f));
    }
    EXPECT_EQ(Playing(wizard), "magic_evocation");
    ASSERT_TRUE(RunUntil([&] { return !Clones(true).empty(); }, 2.f));
    EXPECT_EQ(part->soldierSpawned, 1);
  }
}

}  // namespace
