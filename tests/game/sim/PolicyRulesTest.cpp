// Every policy plays only as a player can: it never buys a locked class, never tries to buy
// what it cannot afford or has no room for, and never presses an order button that is hidden
// or not interactable. Each policy plays a test battle in which the rules get in its way: gold
// comes and goes, buttons are locked, the order buttons are greyed out for long stretches, and
// on the first level the defence and retreat buttons do not exist.
#include <algorithm>
#include <set>

#include "SimTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/PlayerPrefController.h"
#include "game/sim/PlayerPolicy.h"

namespace sim_test {
namespace {

class PolicyRulesTest : public battle_test::BattleTest {
 protected:
  PolicyRulesTest() : BattleTest(battle_test::SimField()) {}
};

struct Case {
  const char* what;
  int level;
  std::vector<int> locked;  // on top of nothing: the view is what the policy sees
};

TEST_F(PolicyRulesTest, PoliciesBuyAndOrderOnlyAsAPlayerCan) {
  const Case cases[] = {
      {"first level: only the attack button", 0, {1, 2, 4, 5}},
      {"swordsmen locked", 2, {0, 1, 2, 4, 5}},
      {"miners locked", 2, {3}},
  };
  for (const std::string& name : PlayerPolicy::Names()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ", " + c.what);
      rc::Scene::Clear();
      rc::Time::ResetForTests();
      rc::Random::InitState(3);
      PlayerPrefController::SetStore(rc::CreateMemoryStore());
      MainModel::LoadPlayerValues();
      PlayerPrefController::SetLevel(c.level);
      rc::Scene::LoadSceneImmediately(LevelScene::kName);
      auto* player = rc::Scene::FindObjectOfType<PlayerController>();
      auto* enemy = rc::Scene::FindObjectOfType<EnemyController>();
      ASSERT_NE(player, nullptr);
      std::unique_ptr<PlayerPolicy> policy = PlayerPolicy::Create(name, 3);
      ASSERT_NE(policy, nullptr);

      bool greyedOut = false;
      int bought = 0, orders = 0;
      rc::SubscriptionBag watch;
      watch += player->buyTroopEvent.Subscribe([&](int troop) {
        ++bought;
        EXPECT_EQ(std::count(c.locked.begin(), c.locked.end(), troop), 0) << "bought locked troop " << troop;
      });
      watch += player->purchaseRefusedEvent.Subscribe(
          [&](bool forGold) { ADD_FAILURE() << "tried a purchase the game refused " << (forGold ? "for gold" : "for room"); });
      watch += player->playerChangeStatusEvent.Subscribe([&](ArmyStatus s) {
        // Raised before the buttons change: they still show what the player pressed.
        ++orders;
        EXPECT_FALSE(greyedOut) << "pressed a greyed-out order";
        bool shown = s == ArmyStatus::Defence ? player->defendInteractable
                     : s == ArmyStatus::Attack ? player->attackInteractable
                                               : player->backInteractable;
        EXPECT_TRUE(shown) << "pressed an order that was not interactable";
        EXPECT_TRUE(c.level != 0 || s == ArmyStatus::Attack) << "pressed a button the first level does not show";
      });

      for (int f = 0; f < 60 * 90; ++f) {
        float t = float(rc::Time::time());
        // Rich and poor by turns, and the order buttons greyed out for one stretch in three.
        if (f % 600 == 0) player->coins = (f / 600) % 2 ? 0.f : 4000.f;
        greyedOut = (f / 400) % 3 == 1;
        if (greyedOut) player->defendInteractable = player->attackInteractable = player->backInteractable = false;
        policy->Act(BattleView{*player, enemy, t, c.locked, c.level != 0});
        if (greyedOut) {
          // What the buttons would show again, so the next stretch starts from the real state.
          player->defendInteractable = player->armyStatus != ArmyStatus::Defence;
          player->attackInteractable = player->armyStatus != ArmyStatus::Attack;
          player->backInteractable = player->armyStatus != ArmyStatus::Back;
        }
        rc::Scene::StepFrame(1.f / 60.f);
        ASSERT_GE(player->coins, 0.f);
        ASSERT_LE(player->GetNumberOfTroop(), GameConstant::MAX_TROOP);
      }
      if (name != "idle") {
        EXPECT_GT(bought, 0) << "the rules should leave something to buy";
      }
      (void)orders;
    }
  }
}

TEST_F(PolicyRulesTest, UnknownNamesMakeNoPolicyAndEveryListedNameMakesOne) {
  EXPECT_EQ(PlayerPolicy::Create("", 1), nullptr);
  EXPECT_EQ(PlayerPolicy::Create("Balanced", 1), nullptr);
  std::set<std::string> names;
  for (const std::string& n : PlayerPolicy::Names()) {
    EXPECT_NE(PlayerPolicy::Create(n, 1), nullptr) << n;
    names.insert(n);
  }
  for (const char* n : {"idle", "miners-swords", "all-classes", "rush", "turtle", "balanced", "random"})
    EXPECT_EQ(names.count(n), 1u) << n;
}

}  // namespace
}  // namespace sim_test
