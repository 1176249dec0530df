// What a run starts for its ads: the house services only where ads can show, the controller in
// every run (so requests are answered), and the command line's fill rate and chosen ad.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/services/ads/AdDevTools.h"
#include "game/services/ads/AdServices.h"

using namespace rc;
using rc::test::AdsTest;
using rc::test::CallbackLog;

namespace {

// Starts the ads through AdServices::Start, as a run does, and checks what exists afterwards.
// Without a window or with ads off there is a controller with no service behind it: breaks
// continue at once and video offers end in a notice. With ads on, the options decide the fill
// rate, the development switch and which ad opens first.
TEST_F(AdsTest, ARunWithoutAWindowOrWithAdsOffHasTheControllerButNoService) {
  struct Case {
    const char* name;
    bool showAds, noAds;
  };
  for (const Case& c : {Case{"no window", false, false}, Case{"--no-ads", true, true}}) {
    SCOPED_TRACE(c.name);
    AppOptions options;
    options.noAds = c.noAds;
    AdServices::Start(options, c.showAds);
    AdsManager* controller = AdsManager::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->service(), nullptr);
    Seconds(2.0);
    CallbackLog log;
    AdRequests::NextLevel(log.Do());
    EXPECT_EQ(log.doCount, 1) << "the break goes straight on";
    AdRequests::Bonus1000Gold();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Scene::FindObjectOfType<HouseAdService>(), nullptr);
    // The fixture is set up once per test, so the second case needs a fresh scene and a zero
    // notice count by hand. Ending on SetUp leaves GoogleTest's own TearDown something to take
    // down.
    TearDown();
    SetUp();
  }
}

TEST_F(AdsTest, AWindowedRunStartsTheHouseServicesWithTheCommandLinesChoices) {
  AppOptions options;
  options.adFill = 0.f;
  options.showAd = "interstitial";
  options.dev = true;
  AdServices::Start(options, true);
  HouseAdService* house = Scene::FindObjectOfType<HouseAdService>();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(AdsManager::Instance()->service(), house);
  EXPECT_EQ(house->fill().fillRate(), 0.f);
  EXPECT_FALSE(AppOpenAdManager::ConfigOpenApp) << "a chosen ad is not hidden behind the launch card";
  EXPECT_TRUE(AdRequests::devRun);
  EXPECT_NE(Scene::FindObjectOfType<AdDevTools>(), nullptr);
  EXPECT_NE(Scene::FindObjectOfType<HouseAppOpenService>(), nullptr);
}

// The ad cannot open inside Start because loading takes time, so the test steps frames until it
// does. The launch card must stay shut meanwhile, though the test never switches it off itself.
TEST_F(AdsTest, ShowAdOpensTheChosenAdOnceTheServiceHasIt) {
  AppOptions options;
  options.showAd = "rewarded";
  AdServices::Start(options, true);
  HouseAdService* house = Scene::FindObjectOfType<HouseAdService>();
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(RunUntil([&] { return house->rewardedVideo()->IsOpen(); }, 5.0));
  EXPECT_FALSE(Scene::FindObjectOfType<HouseAppOpenService>()->view()->IsOpen());
}

}  // namespace
