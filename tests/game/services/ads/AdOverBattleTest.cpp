// A battle with the house ads: its interface asks for the banner and an interstitial, and while a
// full-screen ad is up the battle stands still and neither the pointer nor the keys reach it.
#include <gtest/gtest.h>

#include "../../BattleHarness.h"
#include "AdsFixture.h"
#include "engine/ui/ModalScope.h"
#include "game/hud/BattleHudBuilder.h"

using namespace rc;
using rc::test::CallbackLog;

namespace {

// Runs a scripted battle and the house ads in one scene to check that each affects the other as it
// should. A test calls StartAds before LoadBattle, so the controller is there when the battle's
// interface starts and asks for its ads. Opening a full-screen ad then has to pause the battle,
// stop time and swallow input, and closing it has to undo all of that. The index below picks the
// purchase button that the tap aims at.
constexpr int kSword = 0;

// The scripted battle with its interface, and the panel files the ads are built from.
battle_test::Battlefield FieldWithPanels() {
  battle_test::Battlefield f = battle_test::ScriptedField();
  f.layers.push_back(battle_test::Layer::Shipped("ui"));
  return f;
}

class AdOverBattleTest : public rc::test::UiFixture, public battle_test::BattleHarness {
 protected:
  AdOverBattleTest() : BattleHarness(FieldWithPanels()) {}
  void SetUp() override {
    UiFixture::SetUp();
    SetUpBattle();
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    // Comes after ResetForTests so the reset cannot overwrite it; with the launch card off, the
    // only full-screen ad is the one a test opens.
    AppOpenAdManager::ConfigOpenApp = false;
  }
  void TearDown() override {
    TearDownBattle();
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    UiFixture::TearDown();
  }
  using UiFixture::Frame;
  using BattleHarness::Run;
  void LoadBattle(int level) { StartLevel(level, LevelScene::View::Interface); }
  void StartAds() {
    const HouseAdCatalog catalog = test::ShippedCatalog();
    service = HouseAdService::Create(test::QuickSettings(), catalog);
    ads = AdsManager::Create(service);
    ads->LoadBanner();  // as the start-up does
  }
  // Press and release each get their own frame, so the key is up again before the next call and a
  // second Key("1") counts as a new press.
  static void Key(const char* name) {
    InputEvent e{};
    e.kind = InputEventKind::KeyDown;
    e.key = name;
    InputQueue::Push(e);
    Frame();
    e.kind = InputEventKind::KeyUp;
    InputQueue::Push(e);
    Frame();
  }
  static Vector2 BuyAt(int troop) { return {BattleHudBuilder::BuyCenterX(troop), BattleHudBuilder::BuyCenterY()}; }

  HouseAdService* service = nullptr;
  AdsManager* ads = nullptr;
};

// StartAds only loads the banner. Showing it and loading an interstitial are asked for by neither
// the fixture nor the test.
TEST_F(AdOverBattleTest, TheBattleAsksForTheBannerAndAnInterstitialWhenItsInterfaceStarts) {
  StartAds();
  LoadBattle(1);
  ASSERT_TRUE(RunUntil([&] { return service->banner()->shown(); }, 3.f));
  EXPECT_TRUE(RunUntil([&] { return service->IsInterstitialReady(); }, 3.f));
}

TEST_F(AdOverBattleTest, UnderAFullScreenAdTheBattleStandsStillAndCannotBeTouched) {
  StartAds();
  LoadBattle(1);
  ASSERT_TRUE(RunUntil([&] { return ads->initialized && service->IsInterstitialReady(); }, 3.f));
  const float coins = player().GetCoins();
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_RESUME, log.Do(), log.Track());
  Frame();
  ASSERT_TRUE(service->interstitial()->IsOpen());
  EXPECT_TRUE(GameController::isPause);
  EXPECT_EQ(Time::timeScale(), 0.f);

  Key("1");
  Tap(BuyAt(kSword));
  EXPECT_TRUE(player().troopTypeToSpawn.empty()) << "neither the key nor the press reached the purchase row";
  EXPECT_FLOAT_EQ(player().GetCoins(), coins);
  EXPECT_TRUE(ModalScope::AnyShown()) << "the ad covers the battle";
  Run(6.f);
  EXPECT_FLOAT_EQ(player().GetCoins(), coins) << "no income while the battle stands still";

  // The close button works only after a delay, 0.5 s with the quick settings, so the click has to
  // wait for CanClose.
  ASSERT_TRUE(RunUntil([&] { return service->interstitial()->CanClose(); }, 3.f));
  service->interstitial()->closeButton()->Click();
  Frame(3);
  EXPECT_EQ(log.doCount, 1);
  EXPECT_FALSE(GameController::isPause);
  EXPECT_FALSE(ModalScope::AnyShown());
  // Repeats the key that did nothing under the ad. Its success shows that the empty list above
  // came from the ad and not from a dead key or too few coins.
  Key("1");
  EXPECT_EQ(player().troopTypeToSpawn.size(), 1u) << "after the ad the key buys again";
}

}  // namespace
