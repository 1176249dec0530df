// Archers, towers and what they shoot: the shortened reach, the ballistic launch (and the throws
// no speed can make), arrows that miss and fade in the normal mode, arrows that hit only their
// own target or stick in the ground below it, and bones that leave the field.
#include "../BattleHarness.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/units/Archer.h"
#include "game/units/Projectile.h"

namespace {

using C = CharacterClass;

// Checks ranged units from the decision to shoot to the removal of the projectile. Shoot copies
// the arrow template and sets it up by hand, while the hit and stick tests go through
// Archer::LaunchProjectile; in both cases the flight begins on a later frame, when the projectile
// starts. Whether an arrow misses depends on the shared random generator, so tests that need a
// certain outcome seed it just before the shot. References held in rc::Ref tell when a projectile
// is gone.
class ArcherTest : public battle_test::ClassTest {
 protected:
  // Read from the template, so it works with no archer on the field; change only copies of it,
  // since later shots are made from the same object.
  rc::GameObject* ArrowTemplate() { return TemplateFor(true, C::Archer)->GetComponent<Archer>()->projectileTemplate.Get(); }
  /// A projectile from the arrow template at `at`, aimed at `target` (a bone when asked), shot by
  /// `shooter` (none for a bone). It launches when it starts, on the next frame.
  Projectile* Shoot(rc::Vector3 at, rc::GameObject* target, CharacterController2D* shooter, bool bone = false,
                    float angle = 30.f) {
    rc::GameObject* obj = rc::Scene::Instantiate(ArrowTemplate(), at, nullptr);
    // Angle, kind, target and shooter must all be set before the next frame, because the launch
    // reads them when the projectile starts.
    obj->transform.localRotation = angle;
    auto* p = obj->GetComponent<Projectile>();
    p->isBone = bone;
    p->SetTarget(target);
    p->SetParent(shooter);
    return p;
  }
  // A bare object without collider or health: something to aim at that cannot be hit.
  static rc::GameObject* Mark(rc::Vector3 at) {
    rc::GameObject* o = rc::Scene::CreateObject("mark");
    o->transform.SetPosition(at);
    return o;
  }
  // Finds projectiles in any state, so an arrow stuck in the ground still counts.
  static std::vector<Projectile*> Flying() { return rc::Scene::FindObjectsOfType<Projectile>(); }
  /// Seeds the generator so that the next projectile to start misses, or does not.
  static void SeedNextShot(bool misses) {
    for (uint64_t seed = 1;; ++seed) {
      rc::Random::InitState(seed);
      // Repeats the projectile's own roll: of the 101 values 0 to 100, the 21 up to 20 are misses,
      // so a fitting seed turns up soon. The two must stay in step.
      if ((rc::Random::Range(0, 101) <= 20) == misses) {
        // The trial roll used up the first number, so the seed is set again to let the projectile
        // draw that same one. Nothing else may draw in between.
        rc::Random::InitState(seed);
        return;
      }
    }
  }
};

TEST_F(ArcherTest, AnArcherAttacksOnlyWithinSevenTenthsOfItsTemplateReachPlusItsOffsetAndLevelWithinHalfAUnit) {
  struct Case {
    const char* name;
    float dx;  // beyond 0.7 x the template's reach + the unit's offset
    float dy;
    bool attacks;
  } cases[] = {
      {"just inside the shortened reach", -0.02f, 0.f, true},
      {"just beyond it", 0.02f, 0.f, false},
      {"inside the template's full reach only", 0.25f, 0.f, false},
      {"in reach, 0.45 higher", -1.f, 0.45f, true},
      {"in reach, 0.55 lower", -1.f, -0.55f, false},
  };
  for (C c : {C::Archer, C::Archer_Tower}) {
    float reach = 0.f;
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(ToString(c)) + ": " + k.name);
      StartLevel();
      // Taken from the template because the unit's own range is already shortened after its first
      // frame.
      reach = TemplateFor(true, c)->GetComponent<CharacterController2D>()->attackRange;
      CharacterController2D* archer = Post(true, c, {10.f, -1.5f});
      Frame();
      ASSERT_FLOAT_EQ(archer->attackRange, 0.7f * reach);
      // For a reach of 10 and an offset of 0.5, the first row puts the target at 7.48 and the
      // second at 7.52, on either side of the 7.5 limit.
      const float dx = 0.7f * reach + archer->rangeOffset + k.dx;
      CharacterController2D* target = Post(false, C::Sword, {10.f + dx, -1.5f + k.dy});
      Frame();
      archer->SetTarget(&target->gameObject());
      // The timer is set to its full duration so that waiting for the next attack cannot be why
      // the archer holds back.
      archer->attackTimer = archer->attackDuration;
      Run(0.25f);
      EXPECT_EQ(archer->bodyState == BodyState::Attacking, k.attacks) << "playing " << Playing(archer);
    }
    // If the shortening were written to the template, the next archer would be cut again, to 0.49
    // of the reach.
    EXPECT_FLOAT_EQ(TemplateFor(true, c)->GetComponent<CharacterController2D>()->attackRange, reach)
        << "the template keeps its reach";
  }
}

TEST_F(ArcherTest, TheLaunchSpeedThrowsAtTheAngleThroughTheTargetPoint) {
  // A throw at 30 degrees that falls 1 unit over 10 under 9.81 leaves at about 9.826 units/s.
  const float theta = 30.f * rc::mathf::Deg2Rad;
  float v = 0.f;
  ASSERT_TRUE(Projectile::LaunchSpeed(9.81f, 10.f, 1.f, theta, v));
  EXPECT_NEAR(v, 9.8261f, 1e-3f);
  // Flight time over 10 units: 10 / (9.826 x 0.866) is about 1.175 s. In that time the arrow rises
  // 5.77 and falls 6.77, which leaves it 1 lower.
  const float t = 10.f / (v * std::cos(theta));
  EXPECT_NEAR(v * std::sin(theta) * t - 0.5f * 9.81f * t * t, -1.f, 1e-3f) << "it is 1 unit lower at 10 units";

  struct Case {
    const char* name;
    // h is the drop to the target, so a negative one lies above. At 20 degrees the line of throw
    // rises only 0.73 over 2 units, short of the 2 needed; a target exactly on the line would take
    // infinite speed, as gravity pulls any real throw below it.
    float d, h, degrees;
  } none[] = {
      {"a target far above a low throw", 2.f, -2.f, 20.f},
      {"a target exactly on the line of the throw", 1.f, -std::tan(20.f * rc::mathf::Deg2Rad), 20.f},
      {"a target on the throwing point", 0.f, 0.f, 30.f},
  };
  for (const Case& c : none) {
    SCOPED_TRACE(c.name);
    float speed = -1.f;
    EXPECT_FALSE(Projectile::LaunchSpeed(9.81f, c.d, c.h, c.degrees * rc::mathf::Deg2Rad, speed));
  }
}

TEST_F(ArcherTest, AProjectileThatNoThrowCanReachIsRemovedWithoutLaunching) {
  struct Case {
    const char* name;
    bool bone;
    // The bone's target is 2 across and 6.5 up, while a 30-degree line rises only 1.15 over that
    // distance. The arrow has no horizontal distance to cover at all.
    rc::Vector3 from, target;
  } cases[] = {
      {"a bone thrown at a target far above", true, {10.f, -1.5f}, {12.f, 5.f}},
      {"an arrow on its target's aiming point", false, {10.f, -1.f}, {10.f, -1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    Projectile* p = Shoot(c.from, Mark(c.target), nullptr, c.bone);
    // The plain pointer dangles once the projectile is removed; the Ref turns false instead.
    rc::Ref<Projectile> ref(p);
    Frame();
    EXPECT_FALSE(ref) << "removed at once";
    EXPECT_TRUE(Flying().empty());
  }
}

TEST_F(ArcherTest, InTheNormalModeAboutOneArrowInFiveMissesAndFadesAndInTheZombieModeNoneDoes) {
  struct Case {
    PlayMode mode;
    // 21 / 101 is about 0.208. Over 1000 shots the share has a standard deviation near 0.013, so
    // the band reaches about three of them to each side, and fixed seeds make the result repeat.
    float low, high;
  } cases[] = {
      {PlayMode::Normal, 0.17f, 0.25f},  // 21 chances in 101
      {PlayMode::Zombie, 0.f, 0.f},
  };
  constexpr int kSeeds = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)));
    StartLevel();
    MainModel::playMode = c.mode;
    rc::GameObject* far = Mark({30.f, -1.5f});
    int missed = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
      rc::Random::InitState(uint64_t(seed));
      Projectile* p = Shoot({10.f, -0.4f}, far, nullptr);
      Frame();
      auto* box = p->GetComponent<rc::BoxCollider2D>();
      ASSERT_EQ(p->missed, !box->enabled()) << "a missed arrow cannot hit: its collider is off";
      if (p->missed) {
        ++missed;
        Frame();
        EXPECT_GT(p->fadeAge, 0.f) << "it fades";
      }
      EXPECT_TRUE(p->launching) << "missed or not, it flies";
      // Each shot is cleared away before the next, so arrows do not pile up over the thousand
      // rounds.
      rc::Scene::Destroy(&p->gameObject());
      Frame();
    }
    const float share = float(missed) / kSeeds;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST_F(ArcherTest, AnArrowHitsOnlyItsOwnTargetAndItsShooterLetsGoOfATargetItKilled) {
  struct Case {
    const char* name;
    bool kills;
  } cases[] = {{"a target that survives the arrow", false}, {"a target the arrow kills", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    GameController::isPause = true;  // nobody acts but the arrow
    CharacterController2D* archer = Post(true, C::Archer, {10.f, -1.5f});
    Frame();
    auto* part = archer->GetComponent<Archer>();
    const float blow = archer->damage + float(ArrowTemplate()->GetComponent<Projectile>()->bonusDamage);
    // To be killed, the target gets exactly one blow's worth of health; otherwise it has far more
    // than an arrow can take.
    CharacterController2D* target = Post(false, C::Sword, {15.f, -1.5f}, c.kills ? blow : 1e5f);
    // A bystander just in front of the target, right across the arrow's descent.
    CharacterController2D* bystander = Post(false, C::Sword, {14.6f, -1.5f});
    Frame();
    archer->SetTarget(&target->gameObject());
    BlowLog blows;
    // Seeded after the last set-up frame, so that nothing in those frames can use up the chosen
    // roll.
    SeedNextShot(/*misses=*/false);
    part->LaunchProjectile(&target->gameObject());
    ASSERT_EQ(Flying().size(), 1u);
    ASSERT_TRUE(RunUntil([] { return Flying().empty(); }, 3.f)) << "an arrow that hits is removed at once";
    ASSERT_EQ(blows.On(target).size(), 1u);
    EXPECT_FLOAT_EQ(blows.On(target)[0].amount, blow);
    EXPECT_EQ(blows.On(target)[0].dealer, archer);
    EXPECT_TRUE(blows.On(bystander).empty()) << "the arrow passed through the bystander";
    EXPECT_EQ(target->IsDead(), c.kills);
    // The target was set by hand above, so a null here can only mean that the kill made the archer
    // let go.
    EXPECT_EQ(archer->GetTarget(), c.kills ? nullptr : &target->gameObject());
  }
}

TEST_F(ArcherTest, AnArrowThatFallsBelowItsTargetsHeightAtLaunchSticksAndGoesThreeSecondsLater) {
  StartLevel();
  GameController::isPause = true;
  CharacterController2D* archer = Post(true, C::Archer, {10.f, -1.5f});
  CharacterController2D* target = Post(false, C::Sword, {15.f, -2.f});
  Frame();
  archer->SetTarget(&target->gameObject());
  BlowLog blows;
  SeedNextShot(/*misses=*/false);
  archer->GetComponent<Archer>()->LaunchProjectile(&target->gameObject());
  rc::Ref<Projectile> arrow(Flying().at(0));
  Frame();
  ASSERT_TRUE(arrow && arrow->launching);
  // Moved only after launch: the arrow keeps its path toward x = 15 and meets nobody there, while
  // the height it sticks at still comes from the old position.
  target->transform().SetPosition({25.f, -2.f});  // it has moved on by the time the arrow comes down

  ASSERT_TRUE(RunUntil([&] { return arrow && arrow->stuck; }, 3.f));
  const rc::Vector3 at = arrow->transform().position();
  EXPECT_LT(at.y, -2.f) << "below the target's feet at launch";
  EXPECT_GT(at.y, -2.4f) << "it sticks as soon as it gets there";
  EXPECT_GT(at.x, 14.f);
  Run(2.9f);
  ASSERT_TRUE(arrow) << "it stays a while";
  EXPECT_EQ(arrow->transform().position(), at) << "stuck fast";
  // 2.9 s and then 0.2 s more put the removal between 2.9 and 3.1 s after it stuck.
  Run(0.2f);
  EXPECT_FALSE(arrow) << "and goes 3 s after it stuck";
  EXPECT_TRUE(blows.On(target).empty());
}

TEST_F(ArcherTest, ABoneThatMissesIsRemovedOnceItHasLeftTheField) {
  StartLevel();
  rc::GameObject* target = Mark({16.f, -1.5f});
  Projectile* bone = Shoot({10.f, -0.4f}, target, nullptr, /*bone=*/true);
  rc::Ref<Projectile> ref(bone);
  Frame();
  ASSERT_TRUE(ref && bone->launching);
  target->transform.SetPosition({30.f, -1.5f});
  rc::Vector3 last = bone->transform().position();
  ASSERT_TRUE(RunUntil([&] {
    // Once the bone is gone its position cannot be read, so last keeps the one from the final
    // frame in which it still existed.
    if (!ref) return true;
    EXPECT_FALSE(ref->stuck) << "a bone never sticks";
    last = ref->transform().position();
    return false;
  }, 10.f)) << "a bone that missed is removed";
  // Leaving by either side or by the bottom counts; there is no upper limit, since a thrown bone
  // comes down again.
  const bool outside = last.x < Projectile::kFieldMinX || last.x > Projectile::kFieldMaxX || last.y < -11.5f;
  EXPECT_TRUE(outside) << "removed only once it has left the field, at (" << last.x << ", " << last.y << ")";
}

}  // namespace
