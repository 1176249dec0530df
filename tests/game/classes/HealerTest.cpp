// Healers: every few seconds a player healer lifts every other soldier of its army by a fifth of
// their hit points, never above their maximum and never another healer; an enemy healer goes
// through the motion and heals nobody; no healer ever deals a blow. A caster (healer or wizard)
// whose cast a retreat cuts short walks off with a free body.
#include "../BattleHarness.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/units/Healer.h"
#include "game/units/Wizard.h"

namespace {

using C = CharacterClass;

class HealerTest : public battle_test::ClassTest {};

TEST_F(HealerTest, OnlyAPlayerHealerHealsAndOnlyOtherSoldiersOfItsArmyUpToTheirMaximum) {
  struct Case {
    const char* name;
    bool playerSide;
    bool heals;
  } cases[] = {{"a player healer", true, true}, {"an enemy healer", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    const bool side = c.playerSide;
    const float x = side ? 3.f : 29.f, facing = side ? 1.f : -1.f;
    CharacterController2D* healer = Post(side, C::Healer, {x, -1.5f}, 100.f);
    CharacterController2D* hurt = Post(side, C::Sword, {x - facing, -1.5f}, 100.f);
    CharacterController2D* scratched = Post(side, C::Sword, {x - facing, -2.f}, 100.f);
    CharacterController2D* giant = Post(side, C::Giant, {x - facing, -2.5f}, 1000.f);
    CharacterController2D* otherHealer = Post(side, C::Healer, {x - facing, -3.f}, 100.f);
    // An enemy within the healer's reach, made its target: it never takes a blow.
    CharacterController2D* foe = Post(!side, C::Sword, {x + facing * 1.2f, -1.5f}, 100.f);
    foe->attackRange = 0.1f;  // it does not hit back
    Frame();
    otherHealer->GetComponent<Healer>()->healDuration = 1e6f;  // only the first healer heals here
    healer->SetTarget(&foe->gameObject());
    healer->attackTimer = healer->attackDuration;
    for (CharacterController2D* u : {healer, hurt, scratched, otherHealer, foe}) u->GetHealth()->TakeDamage(50.f);
    scratched->GetHealth()->healthPoints = 95.f;
    giant->GetHealth()->healthPoints = 500.f;
    BlowLog blows;

    auto* part = healer->GetComponent<Healer>();
    int heals = 0;
    rc::Subscription events = healer->GetSkeleton()->onEvent.Subscribe(
        [&](const std::string& anim, const rc::AnimationEvent&) { heals += anim == "attack"; });
    ASSERT_TRUE(RunUntil([&] { return heals == 1; }, part->healDuration + 1.f)) << "it raises its staff";
    const float up = c.heals ? 20.f : 0.f;
    EXPECT_FLOAT_EQ(hurt->GetHealth()->healthPoints, 50.f + up);
    EXPECT_FLOAT_EQ(scratched->GetHealth()->healthPoints, c.heals ? 100.f : 95.f) << "never above the maximum";
    EXPECT_FLOAT_EQ(giant->GetHealth()->healthPoints, c.heals ? 700.f : 500.f) << "a fifth of its own maximum";
    EXPECT_FLOAT_EQ(otherHealer->GetHealth()->healthPoints, 50.f) << "healers do not heal healers";
    EXPECT_FLOAT_EQ(healer->GetHealth()->healthPoints, 50.f) << "nor themselves";
    EXPECT_FLOAT_EQ(foe->GetHealth()->healthPoints, 50.f) << "nor the enemy";

    // It heals again a heal interval after the last one began, and never strikes its target.
    ASSERT_TRUE(RunUntil([&] { return heals == 2; }, part->healDuration + 0.1f));
    EXPECT_FLOAT_EQ(hurt->GetHealth()->healthPoints, 50.f + 2.f * up);
    Run(5.f);
    EXPECT_TRUE(blows.On(foe).empty());
    EXPECT_EQ(healer->GetTarget(), &foe->gameObject());
  }
}

TEST_F(HealerTest, ARetreatInTheMiddleOfAHealOrASummonLeavesTheCastersBodyFree) {
  for (C c : {C::Healer, C::Wizard}) {
    SCOPED_TRACE(ToString(c));
    StartLevel();
    CharacterController2D* caster = Post(true, c, {3.f, -1.5f});
    Frame();
    if (auto* healer = caster->GetComponent<Healer>()) healer->Heal();
    else caster->GetComponent<Wizard>()->SummonSoldier();
    Run(0.1f);
    ASSERT_EQ(caster->bodyState, BodyState::Working);

    player().OnBackButtonClicked();
    Run(0.1f);
    auto* body = caster->GetComponent<rc::Rigidbody2D>();
    EXPECT_FALSE(rc::HasConstraint(body->constraints(), rc::RigidbodyConstraints2D::FreezePositionX));
    // A blast's push moves it again.
    const float x = caster->transform().position().x;
    body->AddForce({5.f, 0.f}, rc::ForceMode::Impulse);
    Run(0.5f);
    EXPECT_GT(caster->transform().position().x - x, 0.3f);
  }
}

}  // namespace
