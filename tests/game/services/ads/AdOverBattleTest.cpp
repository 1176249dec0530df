// A battle with the house ads: its interface asks for the banner and an interstitial, and while a
// full-screen ad is up the battle stands still and neither the pointer nor the keys reach it.
#include <gtest/gtest.h>

#include "../../BattleSceneFixture.h"
#include "AdsFixture.h"
#include "game/hud/BattleHudBuilder.h"
#include "game/input/BattleKeyboard.h"

using namespace rc;
using rc::test::BattleSceneTest;
using rc::test::CallbackLog;

namespace {

constexpr int kSword = 0;

class AdOverBattleTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    AppOpenAdManager::ConfigOpenApp = false;
  }
  void TearDown() override {
    AppOpenAdManager::ResetForTests();
    AdScreenHold::ResetForTests();
    BattleSceneTest::TearDown();
  }
  void StartAds() {
    const HouseAdCatalog catalog = test::ShippedCatalog();
    service = HouseAdService::Create(test::QuickSettings(), catalog);
    ads = AdsManager::Create(service);
    ads->LoadBanner();  // as the start-up does
  }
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
  const float coins = player->GetCoins();
  CallbackLog log;
  ads->ShowInterstitial(GameConstant::INTERSTITIAL_RESUME, log.Do(), log.Track());
  Frame();
  ASSERT_TRUE(service->interstitial()->IsOpen());
  EXPECT_TRUE(GameController::isPause);
  EXPECT_EQ(Time::timeScale(), 0.f);

  Key("1");
  Tap(BuyAt(kSword));
  EXPECT_TRUE(player->troopTypeToSpawn.empty()) << "neither the key nor the press reached the purchase row";
  EXPECT_FLOAT_EQ(player->GetCoins(), coins);
  EXPECT_TRUE(BattleKeyboard::IsFieldCovered());
  RunUntil([] { return false; }, 6.f);
  EXPECT_FLOAT_EQ(player->GetCoins(), coins) << "no income while the battle stands still";

  ASSERT_TRUE(RunUntil([&] { return service->interstitial()->CanClose(); }, 3.f));
  service->interstitial()->closeButton()->Click();
  Frame(3);
  EXPECT_EQ(log.doCount, 1);
  EXPECT_FALSE(GameController::isPause);
  EXPECT_FALSE(BattleKeyboard::IsFieldCovered());
  Key("1");
  EXPECT_EQ(player->troopTypeToSpawn.size(), 1u) << "after the ad the key buys again";
}

}  // namespace
