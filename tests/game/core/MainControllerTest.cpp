/*
 * Raises the game-wide events through MainController's static functions and checks which listeners
 * run, in what order and with what values. A listener is tied to the subscription object that
 * Subscribe returns, and Reset on that object ends it. Two of the operations also change
 * MainModel: the key count changes before its event, the upgrade selection after it. Events and
 * model are static, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace {

class MainControllerTest : public ::testing::Test {
 protected:
  // The profile is loaded after the reset because the model refuses to save before that, and the
  // key test reads the saved count back.
  void SetUp() override {
    MainModel::ResetForTests();
    MainModel::LoadPlayerValues();
  }
  void TearDown() override { MainModel::ResetForTests(); }
};

// The null troop and the empty list reach no listener, so nothing uses them; getting to the end
// without a crash is the whole check.
TEST_F(MainControllerTest, RaisingWithoutListenersDoesNothing) {
  MainController::ShowNotice("No video is available at this moment. Please try again later!");
  MainController::CloseMega();
  MainController::TroopDead(nullptr);
  MainController::SpawnRemainTroop({});
  MainController::OpenIAP(true);
  MainController::Immortal();
  SUCCEED();
}

TEST_F(MainControllerTest, ListenersRunInSubscriptionOrderWithThePayload) {
  std::vector<std::string> journal;
  rc::SubscriptionBag subs;
  subs += MainController::noticeEvent.Subscribe([&](const std::string& m) { journal.push_back("a:" + m); });
  subs += MainController::noticeEvent.Subscribe([&](const std::string& m) { journal.push_back("b:" + m); });
  subs += MainController::renewDailyQuestEvent.Subscribe([&](int n) { journal.push_back("renew:" + std::to_string(n)); });
  // Tenths as a whole number avoid comparing float text: 2.5 becomes 25.
  subs += MainController::setupZombiePrepareTimeEvent.Subscribe(
      [&](float s) { journal.push_back("prepare:" + std::to_string(int(s * 10))); });
  std::vector<RemainTroopData> troops = {{CharacterClass::Giant, 5.f}};
  subs += MainController::spawnRemainTroopEvent.Subscribe([&](const std::vector<RemainTroopData>& t) {
    journal.push_back("troops:" + std::to_string(t.size()));
  });
  MainController::ShowNotice("hi");
  MainController::RenewDailyQuest(3);
  MainController::SetupZombiePrepareTime(2.5f);
  MainController::SpawnRemainTroop(troops);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:hi", "b:hi", "renew:3", "prepare:25", "troops:1"}));
}

// Equal callbacks are not merged. The counter goes 0 to 2 with both attached, then rises by one
// per raise once the first has ended.
TEST_F(MainControllerTest, SubscribingTwiceRunsTwiceAndEndingASubscriptionRemovesOnlyIt) {
  int calls = 0;
  auto first = MainController::updateIngameUIEvent.Subscribe([&] { ++calls; });
  auto second = MainController::updateIngameUIEvent.Subscribe([&] { ++calls; });
  MainController::UpdateIngameUI();
  EXPECT_EQ(calls, 2);
  first.Reset();
  MainController::UpdateIngameUI();
  EXPECT_EQ(calls, 3);
  first.Reset();  // ending it again does nothing
  MainController::UpdateIngameUI();
  EXPECT_EQ(calls, 4);
}

TEST_F(MainControllerTest, ChangesMadeDuringARaiseApplyFromTheNextRaise) {
  std::vector<std::string> journal;
  // Declared ahead of the lambda, which captures both by reference.
  rc::Subscription self, late;
  self = MainController::showPanelEvent.Subscribe([&](int p) {
    journal.push_back("self:" + std::to_string(p));
    // The callback goes on using its captures after this call, so the raise has to keep it alive
    // until it returns. "late", added during raise 1, is first called in raise 2, where "self" no
    // longer appears.
    self.Reset();  // unsubscribes itself mid-raise
    late = MainController::showPanelEvent.Subscribe([&](int q) { journal.push_back("late:" + std::to_string(q)); });
  });
  auto other = MainController::showPanelEvent.Subscribe([&](int p) { journal.push_back("other:" + std::to_string(p)); });
  MainController::ShowPanel(1);
  MainController::ShowPanel(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"self:1", "other:1", "other:2", "late:2"}));
}

// 3 + 1 is cut back to 3 before the listener looks, so it never sees 4. The -1 step proves the
// order, as the listener already reads 2.
TEST_F(MainControllerTest, KeyOperationAppliesTheChangeThenRaises) {
  MainModel::keyTreasure = 3;
  int keysSeen = -1;
  auto sub = MainController::updateKeyTreasureEvent.Subscribe([&] { keysSeen = MainModel::keyTreasure; });
  MainController::UpdateKeyTreasure(1);
  EXPECT_EQ(keysSeen, 3) << "raised, with the cap already applied";
  EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 3);
  MainController::UpdateKeyTreasure(-1);
  EXPECT_EQ(keysSeen, 2);
}

// During the second raise the model still holds Giant from the first call, so a listener has to
// take the new class from its argument and not from MainModel.
TEST_F(MainControllerTest, UpgradeSelectionIsRecordedAfterTheListenersRan) {
  MainController::UpgradeTroopSelect(CharacterClass::Giant);
  EXPECT_EQ(MainModel::currentUpgradeClass, CharacterClass::Giant) << "recorded with no listener";

  CharacterClass seenByListener = CharacterClass::None;
  auto sub = MainController::upgradeTroopSelectEvent.Subscribe([&](CharacterClass c) {
    EXPECT_EQ(c, CharacterClass::Spear);
    seenByListener = MainModel::currentUpgradeClass;
  });
  MainController::UpgradeTroopSelect(CharacterClass::Spear);
  EXPECT_EQ(seenByListener, CharacterClass::Giant) << "the model changes after the raise";
  EXPECT_EQ(MainModel::currentUpgradeClass, CharacterClass::Spear);
}

}  // namespace
