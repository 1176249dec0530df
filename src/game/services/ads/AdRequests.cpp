/*
 * Translates what a screen wants into a placement name and two callbacks for the ad controller.
 * Interstitial requests check their own conditions first and run the continuation directly when no
 * ad is due; otherwise Interstitial hands it to the controller. Rewarded requests go through
 * Video, which either pays at once in a development run or lets the controller show the video.
 * After a rewarded video the order is the placement's payment, then the first callback, then the
 * tracking one, and several requests here depend on it.
 */
#include "game/services/ads/AdRequests.h"

#include "engine/core/Scene.h"
#include "game/battle/GameController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/hud/InGameCanvas.h"
#include "game/services/TrackingManager.h"
#include "game/services/ads/AdsManager.h"

namespace {
using GameCallback = AdRequests::GameCallback;

// Runs each step that is set, in order.
GameCallback Then(GameCallback first, GameCallback second) {
  // The steps are moved into the returned function, so it owns them and can run long after the
  // request returned. Either may be empty: with only `second` set, the result just runs `second`.
  return [first = std::move(first), second = std::move(second)] {
    if (first) first();
    if (second) second();
  };
}

GameCallback Count() { return [] { AdRequests::WatchCount(); }; }
}  // namespace

void AdRequests::WatchCount() {
  if (MainModel::PassDay()) return;
  MainModel::playerIndex.watchAdTimeInDay += 1;
  MainController::UpdateIngameUI();
  MainModel::SaveAllInfor();
}

void AdRequests::Interstitial(const char* reason, GameCallback continuation) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    // Without a controller the continuation still has to run, or the screen that asked would never
    // move on.
    if (continuation) continuation();
    return;
  }
  // The lambda below may run much later, when the ad closes, so it keeps its own copy of the text
  // instead of the caller's pointer.
  const std::string name = reason;
  // The reports go in as the tracking action, which the controller runs only after an interstitial
  // has closed. A refused one runs the continuation alone and is not counted as watched.
  ads->ShowInterstitial(name, std::move(continuation), [name] {
    TrackingManager::ShowInterstitial(name);
    TrackingManager::TotalWatchAds();
  });
}

void AdRequests::Video(const char* placement, GameCallback doAction, GameCallback trackingAction) {
  // Keeps the controller's order of payment, action and tracking, so callbacks that rely on it
  // behave the same. PayPlacement is static, so this works without a controller; the totals of
  // watched ads are not reported.
  if (devRun) {
    AdsManager::PayPlacement(placement);
    if (doAction) doAction();
    if (trackingAction) trackingAction();
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowVideoReward(placement, {}, std::move(doAction), std::move(trackingAction));
    return;
  }
  // Neither callback runs here: unlike an interstitial's continuation, they belong to a reward
  // that was not earned.
  MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
  TrackingManager::AdRefused(placement);
}

// ---- interstitials -----------------------------------------------------------------------------

void AdRequests::NextLevel(GameCallback continuation) {
  if (GameController::x2Reward || MainModel::removeAds) {
    if (continuation) continuation();
    return;
  }
  Interstitial(GameConstant::INTERSTITIAL_NEXT_LEVEL, std::move(continuation));
}

void AdRequests::Quit(GameCallback continuation) {
  if (!MainModel::showIntersAtHome || MainModel::removeAds) {
    if (continuation) continuation();
    return;
  }
  Interstitial(GameConstant::INTERSTITIAL_QUIT, std::move(continuation));
}

void AdRequests::ResumeLevel(int resumeCounter, GameCallback resume) {
  if (resumeCounter < 3 || MainModel::removeAds) {
    if (resume) resume();
    return;
  }
  Interstitial(GameConstant::INTERSTITIAL_RESUME, std::move(resume));
}

void AdRequests::RestartLevel(GameCallback restart) {
  if (MainModel::removeAds) {
    if (restart) restart();
    return;
  }
  Interstitial(GameConstant::ADS_RESTART_LEVEL, std::move(restart));
}

void AdRequests::LeaveShopIngame(bool boughtDuringVisit, int openedTime, GameCallback closeShop) {
  // Despite its name, interShopIngameDuration is compared with a number of openings, not a time.
  // If it were 3, the second opening would close the shop directly and the third could bring an
  // ad.
  if (devRun || !boughtDuringVisit || openedTime < MainModel::interShopIngameDuration || MainModel::removeAds) {
    if (closeShop) closeShop();
    return;
  }
  Interstitial(GameConstant::INTERSTITIAL_SHOP_INGAME, std::move(closeShop));
}

void AdRequests::CloseQuests(bool claimedDuringVisit) {
  // Nothing waits for this ad, so there is no continuation. Removed ads are not tested here; the
  // controller's own CanShowInterstitial check decides.
  if (claimedDuringVisit) Interstitial(GameConstant::INTERSTITIAL_CLAIM_QUEST, nullptr);
}

// ---- rewarded videos ---------------------------------------------------------------------------

void AdRequests::X2LevelReward() {
  // The reward itself is not in these callbacks: PayPlacement recognises the placement and doubles
  // it before they run.
  Video(GameConstant::ADS_X2_LEVEL_REWARD, Count(), [] { TrackingManager::WatchAdsWinX2(); });
}

void AdRequests::BonusGoldIap() {
  Video(GameConstant::ADS_BONUS_GOLD_IAP, Count(), [] { TrackingManager::WatchAdsIAPGold(); });
}

void AdRequests::Bonus1000Gold() {
  Video(GameConstant::ADS_BONUS_1000_GOLD, Count(), [] { TrackingManager::WatchAds1000Gold(); });
}

void AdRequests::BonusDiamondIap() {
  Video(GameConstant::ADS_BONUS_DIAMOND_IAP, Count(), [] {
    // PayPlacement has no case for this placement, so the diamonds are paid here, in the tracking
    // action, which the controller runs only once a video has been rewarded.
    MainModel::BonusCurrency(int(MainModel::bonusDiamond), false);
    TrackingManager::WatchAdsIAPDiamond();
  });
}

void AdRequests::BonusDiamondInGame() {
  Video(GameConstant::ADS_BONUS_DIAMOND_IN_GAME, Count(), [] {
    MainModel::BonusCurrency(int(MainModel::bonusDiamondIngame), false);
    TrackingManager::WatchAdsIngameDiamond();
  });
}

void AdRequests::SupportInGame(int troopType, int amount, GameCallback rearm) {
  // The offer must be stored before the video starts, because PayPlacement reads troop type and
  // amount back from the canvas. `rearm` runs after that payment, so it can reset the offer
  // without losing the troops.
  if (InGameCanvas* hud = rc::Scene::FindObjectOfType<InGameCanvas>()) {
    hud->ingameSupportTroopType = troopType;
    hud->ingameSupportTroopAmount = amount;
  }
  Video(GameConstant::ADS_SUPPORT_IN_GAME, Then(Count(), std::move(rearm)),
        [] { TrackingManager::WatchAdsIngameTroop(); });
}

void AdRequests::GetKeyTreasure() {
  Video(GameConstant::ADS_GET_KEY_TREASURE, Count(), [] { TrackingManager::WatchAdsGetKeyTreasure(); });
}

void AdRequests::SkipUpgrade(GameCallback finishUpgrade) {
  Video(GameConstant::ADS_SKIP_UPGRADE, Count(),
        Then(std::move(finishUpgrade), [] { TrackingManager::WatchAdsSkipUpgrade(); }));
}

void AdRequests::RenewDailyQuest(GameCallback renew) {
  Video(GameConstant::ADS_RENEW_DAILY_QUEST, std::move(renew), [] { TrackingManager::WatchAdsRenewDailyQuest(); });
}

void AdRequests::X2DailyQuestChest(GameCallback claim) {
  Video(GameConstant::ADS_X2_DAILY_QUEST_CHEST, std::move(claim), [] { TrackingManager::WatchAdsX2DailyQuestChest(); });
}

void AdRequests::Dragon(GameCallback openChest) {
  // The chest opens in the tracking action, so it needs a rewarded video (or a development run);
  // there is no first callback, and the watch count is left alone.
  Video(GameConstant::ADS_DRAGON_INGAME, nullptr, Then(std::move(openChest), [] { TrackingManager::WatchAdsDragon(); }));
}

void AdRequests::X2DailyGift(GameCallback claim) {
  Video(GameConstant::ADS_X2_DAILY_GIFT, nullptr,
        Then(std::move(claim), [] { TrackingManager::WatchAdsX2DailyReward(); }));
}

void AdRequests::Spin(GameCallback spin) {
  Video(GameConstant::ADS_SPIN, nullptr, Then(std::move(spin), [] { TrackingManager::WatchAdsSpin(); }));
}

void AdRequests::X2SpinReward(GameCallback claim) {
  Video(GameConstant::ADS_X2_SPIN_REWARD, nullptr,
        Then([] { TrackingManager::WatchAdsX2LuckySpin(); }, std::move(claim)));
}

void AdRequests::GetImmortal(GameCallback closeOffer) {
  // `closeOffer` is the first callback, so the offer is closed before Immortal runs in the second.
  Video(GameConstant::ADS_GET_IMMORTAL, std::move(closeOffer), [] {
    MainController::Immortal();
    TrackingManager::WatchAdsImmortal();
  });
}
