// The battle's interface on a real battle: purchase badges, refunds, locks, the training
// outline, the order buttons and their keys, the counters, refused purchases and the end panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../BattleHarness.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattlePause.h"
#include "game/hud/ArmyOrderUI.h"
#include "game/hud/BattleEndPanel.h"
#include "game/hud/BattleHudBuilder.h"
#include "game/hud/ButtonBuyUI.h"
#include "game/hud/BuyTroopUI.h"
#include "game/hud/InGameCanvas.h"
#include "game/hud/NumberText.h"
#include "game/core/GameConstant.h"
#include <limits>

using namespace rc;
using battle_test::BattleSceneTest;

namespace {

// Drives the battle's interface with taps and keys on a loaded battle, then compares what the
// widgets show with the player's own state: the training queue, coins, troop count and army order.
// Tests load a level first, look widgets up in the scene, act, and let frames pass where the
// interface needs time to follow. Positions for taps come from the layout builder, and one test
// ties those positions to the panel as it is really laid out. The last test needs no scene and
// checks the number formatting behind the counters.
constexpr int kSword = 0, kMiner = 3, kGiant = 5;

Vector2 BuyAt(int troop) { return {BattleHudBuilder::BuyCenterX(troop), BattleHudBuilder::BuyCenterY()}; }
Vector2 RefundAt(int troop) { return {BattleHudBuilder::BuyCenterX(troop), BattleHudBuilder::RefundCenterY()}; }
Vector2 OrderAt(int order) { return {BattleHudBuilder::OrderCenterX(order), BattleHudBuilder::OrderCenterY()}; }

class BattleHudTest : public BattleSceneTest {
 protected:
  // Goes from row position to troop class and then to that class's button. A null result means the
  // scene has no purchase row, so the first test asserts on it before use.
  ButtonBuyUI* Buy(int troop) const {
    BuyTroopUI* row = Scene::FindObjectOfType<BuyTroopUI>();
    return row ? row->ButtonOf(GameConstant::TroopIndexToClass(troop)) : nullptr;
  }
  // The badge is the parent object of the count text, so its own active flag is read, not the
  // text's.
  static bool BadgeShown(ButtonBuyUI* b) { return b->unitText->gameObject().parent()->activeSelf(); }
  static bool RefundShown(ButtonBuyUI* b) { return b->refundButton->activeSelf(); }
  static Image* OrderIcon(const Ref<Button>& b) { return ArmyOrderUI::IconOf(b.Get()); }
};

TEST_F(BattleHudTest, TheBadgeFollowsTheQueueThroughPurchaseSpawnAndRefund) {
  LoadBattle(1);
  ButtonBuyUI* sword = Buy(kSword);
  ASSERT_NE(sword, nullptr);
  EXPECT_FALSE(BadgeShown(sword));
  EXPECT_FALSE(RefundShown(sword));

  Tap(BuyAt(kSword));
  Tap(BuyAt(kSword));
  EXPECT_EQ(player().troopTypeToSpawn.size(), 2u);
  EXPECT_TRUE(BadgeShown(sword));
  EXPECT_EQ(sword->unitText->text, "2");
  EXPECT_TRUE(RefundShown(sword));

  // Waits for the first sword to leave the queue; five seconds is the limit, and running out fails
  // the test here.
  ASSERT_TRUE(RunUntil([&] { return player().troopTypeToSpawn.size() == 1; }, 5.f));
  // One more frame lets the badge show the shorter queue before its text is read.
  Frame();
  EXPECT_EQ(sword->unitText->text, "1");

  Tap(RefundAt(kSword));
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
  EXPECT_EQ(sword->troopQuantity, 0);
  EXPECT_FALSE(BadgeShown(sword));
  EXPECT_FALSE(RefundShown(sword));
  // Two swords were paid for, one spawned and one was refunded, so the balance is the starting
  // 1000 less a single price.
  EXPECT_FLOAT_EQ(player().GetCoins(), 1000.f - player().GetCost(kSword));
}

TEST_F(BattleHudTest, TheFirstLevelNeverShowsTheRefundControl) {
  LoadBattle(0);
  ButtonBuyUI* sword = Buy(kSword);
  Tap(BuyAt(kSword));
  Tap(BuyAt(kSword));
  EXPECT_TRUE(BadgeShown(sword));
  // The flag gathers every sighting from the purchase until the queue is empty, so a refund
  // control that appeared for a moment and hid again would still fail the test.
  bool refundSeen = RefundShown(sword);
  RunUntil([&] {
    refundSeen |= RefundShown(sword);
    return player().troopTypeToSpawn.empty();
  }, 8.f);
  // The result of the wait is not used, so this line is what fails if the two swords do not finish
  // within eight seconds.
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
  EXPECT_FALSE(refundSeen);
}

TEST_F(BattleHudTest, TheLevelsLockListLocksThoseRowPositionsAndTheirKeys) {
  LoadBattle(2);  // locks positions 3 and 5
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ButtonBuyUI* b = Buy(i);
    // The two constants serve as row positions here, 3 and 5, matching the level's lock list.
    const bool locked = i == kMiner || i == kGiant;
    EXPECT_EQ(b->IsLocked(), locked);
    EXPECT_EQ(b->GetComponent<Button>()->interactable, !locked);
    EXPECT_EQ(b->lockPicture->activeSelf(), locked);
    EXPECT_EQ(b->icon->gameObject().activeSelf(), !locked);
    if (locked) {
      // A locked button hides all of its children except the lock picture, so no price or badge
      // shows beside the lock.
      for (GameObject* child : b->gameObject().children()) {
        if (child != b->lockPicture.Get()) {
          EXPECT_FALSE(child->activeSelf()) << child->name;
        }
      }
      EXPECT_EQ(b->lockPicture->GetComponent<Image>()->icon, b->lockSprite);
    }
  }
  const float coins = player().GetCoins();
  Tap(BuyAt(kMiner));
  // Number keys count from one: "4" is row position 3, the locked miner.
  Key("4");
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
  EXPECT_FLOAT_EQ(player().GetCoins(), coins);
  // Buying with an open position's key shows that keys do work in this battle, so the silence of
  // "4" comes from the lock.
  Key("1");
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{kSword});
}

TEST_F(BattleHudTest, TheTrainingOutlineDrainsOverTheButtonOfTheTroopInTraining) {
  LoadBattle(1);
  // Raises the balance so that gold cannot be the reason for a refused giant.
  player().coins = 5000.f;
  BuyTroopUI* row = Scene::FindObjectOfType<BuyTroopUI>();
  Image* outline = row->outlineImage.Get();
  // The outline moves between buttons, so its visibility is read through the whole hierarchy and
  // not from its own flag alone.
  EXPECT_FALSE(outline->gameObject().activeInHierarchy());

  Tap(BuyAt(kGiant));
  ASSERT_TRUE(outline->gameObject().activeInHierarchy());
  EXPECT_EQ(outline->gameObject().parent(), Buy(kGiant)->outlineSlot.Get());
  // The slot is the button's first child: the outline draws under its icon and labels.
  EXPECT_EQ(Buy(kGiant)->gameObject().GetChild(0), Buy(kGiant)->outlineSlot.Get());
  EXPECT_GT(outline->fillAmount, 0.9f);

  // Keeps the fill from the latest frame in which the outline was visible. When the wait ends, it
  // tells how far the outline had drained just before it hid.
  float last = outline->fillAmount;
  bool falling = true;
  // Hiding ends the wait and is checked before the fill is read, so a value left on the hidden
  // image cannot disturb the falling check.
  RunUntil([&] {
    if (!outline->gameObject().activeInHierarchy()) return true;
    falling &= outline->fillAmount <= last;
    last = outline->fillAmount;
    return false;
  }, 30.f);
  EXPECT_TRUE(falling);
  // Below 0.05 means the outline ran almost empty before hiding; one that vanished halfway through
  // the training would leave a larger value.
  EXPECT_LT(last, 0.05f);
  EXPECT_FALSE(outline->gameObject().activeInHierarchy());
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
}

TEST_F(BattleHudTest, TheOrderInForceCannotBePressedAndItsIconIsDimmed) {
  LoadBattle(1);
  ArmyOrderUI* orders = Scene::FindObjectOfType<ArmyOrderUI>();
  int raised = 0;
  Subscription s = player().playerChangeStatusEvent.Subscribe([&](ArmyStatus) { ++raised; });
  struct Expect {
    bool defend, attack, back;
  };
  // Takes the expected state of the buttons in the order defend, attack, back. A button that can
  // be pressed has an opaque icon, and the order in force has its icon at alpha 0.3.
  auto check = [&](Expect e) {
    EXPECT_EQ(orders->defendButton->interactable, e.defend);
    EXPECT_EQ(orders->attackButton->interactable, e.attack);
    EXPECT_EQ(orders->goHomeButton->interactable, e.back);
    EXPECT_FLOAT_EQ(OrderIcon(orders->defendButton)->color.a, e.defend ? 1.f : 0.3f);
    EXPECT_FLOAT_EQ(OrderIcon(orders->attackButton)->color.a, e.attack ? 1.f : 0.3f);
    EXPECT_FLOAT_EQ(OrderIcon(orders->goHomeButton)->color.a, e.back ? 1.f : 0.3f);
  };
  // Defence is the order in force when a battle starts, so its button is the one that cannot be
  // pressed.
  check({false, true, true});

  Tap(OrderAt(1));
  EXPECT_EQ(player().armyStatus, ArmyStatus::Attack);
  check({true, false, true});
  Key("A");  // the order in force: its key does nothing either
  Tap(OrderAt(1));
  // One event for the change to Attack; neither the repeated key nor the repeated tap raises
  // another.
  EXPECT_EQ(raised, 1);

  Key("B");
  EXPECT_EQ(player().armyStatus, ArmyStatus::Back);
  check({true, true, false});
  Key("D");
  EXPECT_EQ(player().armyStatus, ArmyStatus::Defence);
  check({false, true, true});
  // Three real changes, to Attack, Back and Defence, make three events.
  EXPECT_EQ(raised, 3);
}

TEST_F(BattleHudTest, TheFirstLevelShowsOnlyTheAttackOrder) {
  LoadBattle(0);
  ArmyOrderUI* orders = Scene::FindObjectOfType<ArmyOrderUI>();
  EXPECT_FALSE(orders->defendButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(orders->goHomeButton->gameObject().activeInHierarchy());
  EXPECT_TRUE(orders->attackButton->gameObject().activeInHierarchy());
  // The back button is hidden on this level, and its key must be dead too: the army stays on its
  // starting order.
  Key("B");
  EXPECT_EQ(player().armyStatus, ArmyStatus::Defence);
}

TEST_F(BattleHudTest, CountersShowBattleGoldAndTroopSlots) {
  LoadBattle(0);  // no free miners on the first level
  InGameCanvas* hud = Scene::FindObjectOfType<InGameCanvas>();
  EXPECT_EQ(hud->coinsText->text, "1000");
  EXPECT_EQ(hud->numberOfTroopText->text, "0/50");
  Tap(BuyAt(kSword));
  EXPECT_EQ(hud->coinsText->text, NumberText::Shortest(1000.f - player().GetCost(kSword)));
  // The slot is counted at the purchase, without waiting for the sword to finish training.
  EXPECT_EQ(hud->numberOfTroopText->text, "1/50");
  // Both values are written straight into the player, so the counters must pick them up by the
  // next frame without a purchase. The half coin shows that fractions are not rounded away.
  player().coins = 512.5f;
  player().numberOfTroops = 12;
  Frame();
  EXPECT_EQ(hud->coinsText->text, "512.5");
  EXPECT_EQ(hud->numberOfTroopText->text, "12/50");
}

TEST_F(BattleHudTest, ARefusedPurchaseFlashesTheIconOfWhatWasMissing) {
  LoadBattle(1);
  InGameCanvas* hud = Scene::FindObjectOfType<InGameCanvas>();
  // The resting colours are read before anything flashes, to serve as the reference for both
  // cases.
  const Color coinRest = hud->coinIcon->color, troopRest = hud->troopCounterIcon->color;
  struct Case {
    const char* name;
    float coins;
    int troops;
    bool gold;
  } cases[] = {{"not enough gold", 10.f, 0, true}, {"troop cap reached", 5000.f, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets both values, so exactly one thing is missing: 10 gold with free slots, or
    // 5000 gold with all 50 slots taken.
    player().coins = c.coins;
    player().numberOfTroops = c.troops;
    Tap(BuyAt(kSword));  // the tap plus one frame
    for (int i = 0; i < 11; ++i) Frame();  // 0.2 s after the refusal: at its reddest
    Image* flashed = c.gold ? hud->coinIcon.Get() : hud->troopCounterIcon.Get();
    Image* other = c.gold ? hud->troopCounterIcon.Get() : hud->coinIcon.Get();
    // Allows 0.02 per channel, since the colour is sampled during an animation; alpha is left out
    // of the comparison.
    auto near = [](Color a, Color b) {
      return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    EXPECT_TRUE(near(flashed->color, hud->flashColor));
    EXPECT_TRUE(near(other->color, c.gold ? troopRest : coinRest));
    // With the 12 frames before, this makes 26 frames, about 0.43 s, by which time the icon is
    // back at its resting colour.
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_TRUE(near(flashed->color, c.gold ? coinRest : troopRest));
    EXPECT_TRUE(player().troopTypeToSpawn.empty());
  }
}

TEST_F(BattleHudTest, TheEndPanelCaptionsTheResultAndContinueStartsTheNextBattle) {
  LoadBattle(1);
  BattleEndPanel* end = Scene::FindObjectOfType<BattleEndPanel>();
  EXPECT_FALSE(end->IsShown());
  GameController::battleEndedEvent().Raise(false);
  EXPECT_TRUE(end->IsShown());
  EXPECT_EQ(end->caption->text, "Defeat");
  // A second result replaces the first caption, so the panel follows the latest event.
  GameController::battleEndedEvent().Raise(true);
  EXPECT_EQ(end->caption->text, "Victory");

  BattlePause::EndBattle();  // as the end routine leaves it
  // The reference turns false once its object is destroyed, which is how the test sees that the
  // old battle was really torn down.
  Ref<PlayerController> before = &player();
  Tap({960.f, 452.f});
  Frame();
  EXPECT_FALSE(before);  // the old battle is gone
  EXPECT_NE(Scene::FindObjectOfType<PlayerController>(), nullptr);
  BattleEndPanel* next = Scene::FindObjectOfType<BattleEndPanel>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsShown());
  // The new battle is not the ended one: only its level banner holds it, and then it runs.
  EXPECT_FALSE(BattlePause::Ended());
  EXPECT_EQ(BattlePause::Holders(), std::vector<std::string>{"level banner"});
  // Turns the banner's seconds into frames at 60 per second. The cast drops any fraction, and the
  // two extra frames carry the test past the banner's end.
  Frame(int((InGameCanvas::kBannerDrop + InGameCanvas::kBannerFade) * 60.f) + 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(GameController::isPause);
}

TEST_F(BattleHudTest, ThePanelFilePutsTheButtonsWhereScriptsTapThem) {
  LoadBattle(1);
  // Takes the centre from the laid-out rectangle in world space, so the parents' placement is
  // included.
  auto centre = [](Component* c) { return c->GetComponent<RectTransform>()->GetWorldRect().Center(); };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(centre(Buy(i)).x, BuyAt(i).x, 0.01f);
    EXPECT_NEAR(centre(Buy(i)).y, BuyAt(i).y, 0.01f);
    EXPECT_NEAR(centre(Buy(i)->refundButton->GetComponent<Button>()).y, RefundAt(i).y, 0.01f);
  }
  ArmyOrderUI* orders = Scene::FindObjectOfType<ArmyOrderUI>();
  // The array must follow the builder's order index: 0 defend, 1 attack, 2 back.
  const Ref<Button>* buttons[] = {&orders->defendButton, &orders->attackButton, &orders->goHomeButton};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(centre(buttons[i]->Get()).x, OrderAt(i).x, 0.01f);
    EXPECT_NEAR(centre(buttons[i]->Get()).y, OrderAt(i).y, 0.01f);
  }
}

TEST_F(BattleHudTest, WhileTheEndPanelCoversTheBattleOnlyItsKeysAct) {
  LoadBattle(1);
  GameController::battleEndedEvent().Raise(true);
  Frame();
  const float coins = player().GetCoins();
  const ArmyStatus status = player().armyStatus;
  // These keys buy and give orders in a running battle; here the queue, the coins and the order
  // must all stay as they were.
  for (const char* key : {"1", "4", "A", "B"}) Key(key);
  EXPECT_TRUE(player().troopTypeToSpawn.empty());
  EXPECT_FLOAT_EQ(player().GetCoins(), coins);
  EXPECT_EQ(player().armyStatus, status);

  Ref<PlayerController> before = &player();
  Key("Space");
  EXPECT_FALSE(before) << "Space continues to the next battle";
  PlayerController* next = Scene::FindObjectOfType<PlayerController>();
  ASSERT_NE(next, nullptr);
  Key("1");
  EXPECT_EQ(next->troopTypeToSpawn, std::vector<int>{kSword}) << "the new battle's keys act again";
}

TEST(NumberText, ShortestDecimalFormAndTroopCounter) {
  struct Case {
    float value;
    // Negative zero loses its sign, 100000 keeps plain digits instead of an exponent, 0.1 shows no
    // float noise, and values that are not finite read as "0".
    const char* text;
  } cases[] = {{500.f, "500"}, {512.5f, "512.5"}, {0.f, "0"}, {-0.f, "0"}, {100000.f, "100000"}, {0.1f, "0.1"},
               {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.value;
  EXPECT_EQ(NumberText::TroopCounter(12), "12/50");
}

}  // namespace
