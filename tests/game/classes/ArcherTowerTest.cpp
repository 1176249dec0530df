// Archer towers follow the player's orders: a retreat builds them at home and sends them just
// behind the border; a defence or attack order takes the player's towers down half a second later
// and sends them home meanwhile. The enemy's towers are never touched by the player's orders.
#include "../BattleHarness.h"

#include "game/units/ArcherTower.h"

namespace {

using C = CharacterClass;

class ArcherTowerTest : public battle_test::ClassTest {};

TEST_F(ArcherTowerTest, ARetreatBuildsTowersBehindTheBorderAndTheNextOrderTakesThePlayersDownHalfASecondLater) {
  struct Case {
    const char* name;
    void (PlayerController::*press)();
  } cases[] = {
      {"defence", &PlayerController::OnDefenceButtonClicked},
      {"attack", &PlayerController::OnAttackButtonClicked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    for (int i = 0; i < 10; ++i) Make(true, C::Sword, {-9.f, -1.5f - 0.2f * float(i)});
    CharacterController2D* enemyTower = Post(false, C::Archer_Tower, {41.f, -1.5f});
    Frame();
    const size_t spawned = player().spawnedTroops.size();

    player().OnBackButtonClicked();
    std::vector<CharacterController2D*> towers = Units(true, C::Archer_Tower);
    ASSERT_EQ(towers.size(), 3u) << "one per five slots, plus one";
    EXPECT_EQ(player().spawnedTroops.size(), spawned);
    const float border = player().border->transform.position().x;
    Run(8.f);
    for (CharacterController2D* t : towers) {
      EXPECT_EQ(t->gameObject().parent(), &player().gameObject());
      EXPECT_NE(t->GetComponent<ArcherTower>(), nullptr);
      rc::Vector3 at = t->transform().position();
      EXPECT_NEAR(at.x, border - 1.f, 0.02f) << "just behind the own border";
      EXPECT_GE(at.y, -4.f);
      EXPECT_LE(at.y, 0.f);
      EXPECT_EQ(t->bodyState, BodyState::Idle);
      EXPECT_TRUE(t->GetObserver()->activeSelf()) << "a standing tower watches while the army is back";
    }

    (player().*c.press)();
    for (CharacterController2D* t : towers) EXPECT_EQ(t->GetDestination(), player().GetHomePos());
    Run(0.45f);
    EXPECT_EQ(Units(true, C::Archer_Tower).size(), 3u);
    Run(0.1f);
    EXPECT_TRUE(Units(true, C::Archer_Tower).empty());
    ASSERT_EQ(Units(false, C::Archer_Tower).size(), 1u);
    EXPECT_EQ(Units(false, C::Archer_Tower)[0], enemyTower);
  }
}

}  // namespace
