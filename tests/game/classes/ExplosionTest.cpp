// Area blasts: a giant's stomp at its club head and a wizard's spell on its target. Every enemy a
// blast touches takes the owner's damage once; survivors are pushed toward +x and only the light
// troops are knocked down; the owner's own side is never touched.
#include "../BattleHarness.h"

#include "game/units/Explosion.h"
#include "game/units/Giant.h"
#include "game/units/Wizard.h"

namespace {

using C = CharacterClass;

// The tests use the helpers in a fixed order: place the blaster, step a frame so that it starts,
// read the blast's centre, place the victims around that point, step again, then set the blast
// off.
class ExplosionTest : public battle_test::ClassTest {
 protected:
  /// A blaster standing at `at`, facing the other army as an idle unit does.
  CharacterController2D* Blaster(bool playerSide, C c, rc::Vector3 at) {
    CharacterController2D* b = Post(playerSide, c, at);
    b->transform().localScale.x = playerSide ? 1.f : -1.f;
    return b;
  }
  /// Sets off the blaster's blast (a stomp, or a spell on `target`); returns where it appears.
  static void Blast(CharacterController2D* blaster, CharacterController2D* target) {
    // A giant king takes the giant's branch too. Only the wizard's branch reads the target, so
    // null may be passed for a giant but not for a wizard.
    if (auto* giant = blaster->GetComponent<Giant>()) giant->Explode();
    else blaster->GetComponent<Wizard>()->Explode(&target->gameObject());
  }
  // A giant's blast ignores the target point and sits at its rig's "boneEff" anchor, so a caller
  // with a giant may pass an empty vector.
  static rc::Vector3 BlastCentre(CharacterController2D* blaster, rc::Vector3 target) {
    if (!blaster->GetComponent<Giant>()) return target;
    rc::Vector2 p = blaster->GetSkeleton()->GetAnchorWorldPosition("boneEff");
    return {p.x, p.y, 0.f};
  }
  static size_t LiveExplosions() { return rc::Scene::FindObjectsOfType<Explosion>().size(); }
};

TEST_F(ExplosionTest, ABlastHurtsEveryEnemyItTouchesOnceKnocksDownOnlyLightTroopsAndPushesTowardPlusX) {
  struct Source {
    const char* name;
    bool playerSide;
    C c;
    // Seconds added to the 0.6 s already run before the blast must be gone, an upper bound and not
    // an exact length: 1.1 s in all for a stomp, 1.6 s for a spell.
    float lifetime;
  } sources[] = {
      {"a player giant's stomp", true, C::Giant, 0.5f},
      {"an enemy giant's stomp", false, C::Giant, 0.5f},
      {"a player giant king's stomp", true, C::Giant_King, 0.5f},
      {"a player wizard's spell", true, C::Wizard, 1.f},
      {"an enemy wizard's spell", false, C::Wizard, 1.f},
  };
  struct Victim {
    C c;
    bool falls;
  } victims[] = {
      {C::Sword, true},   {C::Spear, true},         {C::Archer, true},     {C::Miner, true},
      {C::Giant, false},  {C::Wizard, false},       {C::Archer_Tower, false}, {C::Healer, false},
      {C::Spear_King, false}, {C::Giant_King, false},
  };
  for (const Source& b : sources) {
    SCOPED_TRACE(b.name);
    StartLevel();
    GameController::isPause = true;  // nobody walks or fights: only the blast acts
    const float facing = b.playerSide ? 1.f : -1.f;
    CharacterController2D* blaster = Blaster(b.playerSide, b.c, {10.f, -1.5f});
    Frame();
    // For a wizard this is the point three units ahead, x = 13 for the player and x = 7 for the
    // enemy. The first victim is placed exactly there and is the spell's target, so centre and
    // blast agree.
    const rc::Vector3 centre = BlastCentre(blaster, {10.f + 3.f * facing, -1.5f});
    if (b.c != C::Wizard) {
      EXPECT_GT((centre.x - 10.f) * facing, 0.5f) << "the club head is in front of the giant";
    }

    // The enemies stand on both sides of the blast's centre, the first right on it.
    std::vector<CharacterController2D*> hit;
    for (size_t i = 0; i < std::size(victims); ++i) {
      // Odd indexes stand left of the centre and even ones right. Those on the left would move
      // toward -x if the push went outward, so they prove that its direction is fixed.
      float dx = i == 0 ? 0.f : (i % 2 ? -0.6f : 0.6f);
      hit.push_back(Post(!b.playerSide, victims[i].c, {centre.x + dx, -1.5f}));
    }
    // Nearer the centre than nearly all the enemies, so only its side can spare it, not its
    // distance.
    CharacterController2D* friendSword = Post(b.playerSide, C::Sword, {centre.x + 0.3f, -1.5f});
    Frame();
    std::vector<float> before;
    for (auto* v : hit) before.push_back(v->transform().position().x);
    const float friendX = friendSword->transform().position().x;

    // The log records only while it lives, so it has to exist before the blast.
    BlowLog blows;
    Blast(blaster, hit[0]);
    EXPECT_EQ(LiveExplosions(), 1u);
    // Short enough to catch the light troops still on the ground, as a fall lasts about 0.6 s.
    Run(0.1f);
    for (size_t i = 0; i < hit.size(); ++i) {
      SCOPED_TRACE(ToString(victims[i].c));
      ASSERT_EQ(blows.On(hit[i]).size(), 1u);
      EXPECT_EQ(blows.On(hit[i])[0].dealer, blaster);
      EXPECT_FLOAT_EQ(blows.On(hit[i])[0].amount, blaster->damage) << "the full damage, whatever the distance";
      EXPECT_EQ(hit[i]->bodyState == BodyState::Falling, victims[i].falls);
    }
    // Posted units have no walking speed and the battle is paused, so a shift of more than 0.3
    // comes from the push.
    Run(0.5f);
    for (size_t i = 0; i < hit.size(); ++i)
      EXPECT_GT(hit[i]->transform().position().x - before[i], 0.3f) << ToString(victims[i].c) << " is pushed toward +x";

    Run(b.lifetime);
    EXPECT_EQ(LiveExplosions(), 0u) << "the blast is gone after its short life";
    for (size_t i = 0; i < hit.size(); ++i) EXPECT_EQ(blows.On(hit[i]).size(), 1u) << ToString(victims[i].c) << " is hit once";
    EXPECT_TRUE(blows.On(friendSword).empty()) << "the owner's side is never hurt";
    EXPECT_NE(friendSword->bodyState, BodyState::Falling);
    EXPECT_FLOAT_EQ(friendSword->transform().position().x, friendX);
    EXPECT_TRUE(blows.On(blaster).empty());
  }
}

TEST_F(ExplosionTest, AUnitKilledExactlyByTheBlastIsNotPushedButOneThatSurvivesByAPointIs) {
  struct Case {
    const char* name;
    float extraHitPoints;
    bool survives;
  } cases[] = {
      {"exactly the blast's damage", 0.f, false},
      {"one point more", 1.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    GameController::isPause = true;
    CharacterController2D* giant = Blaster(true, C::Giant, {10.f, -1.5f});
    Frame();
    const rc::Vector3 centre = BlastCentre(giant, {});
    // Hit points equal to the damage leave exactly 0, which counts as dead; one more leaves 1, and
    // the victim lives to be pushed.
    CharacterController2D* victim = Post(false, C::Sword, {centre.x - 0.4f, -1.5f}, giant->damage + c.extraHitPoints);
    Frame();
    const float x0 = victim->transform().position().x;

    Blast(giant, nullptr);
    Run(0.6f);
    EXPECT_EQ(victim->IsDead(), !c.survives);
    if (c.survives) {
      EXPECT_FLOAT_EQ(victim->GetHealth()->healthPoints, 1.f);
      EXPECT_GT(victim->transform().position().x - x0, 0.3f);
    } else {
      EXPECT_FLOAT_EQ(victim->transform().position().x, x0) << "the dead are not pushed";
      EXPECT_EQ(Playing(victim), "dead") << "nor knocked down";
    }
  }
}

TEST_F(ExplosionTest, AStompAtTheEnemyStatueHurtsItOnceWithTheFullDamage) {
  StartLevel();
  GameController::isPause = true;
  auto* statue = rc::Scene::Find("EnemyStatue")->GetComponent<Health>();
  const float before = statue->healthPoints;
  // The giant faces +x from two units to the left, which brings its club head to the statue.
  CharacterController2D* giant = Blaster(true, C::Giant, {statue->transform().position().x - 2.f, -1.5f});
  Frame();
  BlowLog blows;
  Blast(giant, nullptr);
  Run(0.7f);
  // The statue is looked up by its Health, since blows are logged per Health and not per unit.
  ASSERT_EQ(blows.On(statue).size(), 1u);
  EXPECT_FLOAT_EQ(statue->healthPoints, before - giant->damage);
}

}  // namespace
