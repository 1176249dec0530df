/*
 * Hands ad requests to the service function set for their kind. The development service replaces
 * the video function only, so interstitials keep whatever was set before.
 */
#include "game/hud/AdOffers.h"

#include "engine/core/Scene.h"
#include "game/battle/GameController.h"
#include "game/core/MainModel.h"
#include "game/hud/InGameCanvas.h"

void AdOffers::ShowVideoReward(const std::string& placement, Callback doAction, Callback trackingAction) {
  // Without a service neither callback runs, so a caller must not rely on `doAction` to resume its
  // flow.
  if (videoService) videoService(placement, std::move(doAction), std::move(trackingAction));
}

void AdOffers::ShowInterstitial(const std::string& reason, Callback doAction, Callback trackingAction) {
  if (interstitialService) {
    interstitialService(reason, std::move(doAction), std::move(trackingAction));
  } else if (doAction) {
    // `trackingAction` is dropped on this path, since no ad was shown.
    doAction();
  }
}

void AdOffers::UseDevelopmentService() {
  videoService = [](const std::string& placement, Callback doAction, Callback trackingAction) {
    if (placement == InGameCanvas::ADS_SUPPORT_IN_GAME) {
      if (auto* hud = rc::Scene::FindObjectOfType<InGameCanvas>())
        GameController::SpawnSupport(hud->ingameSupportTroopType, hud->ingameSupportTroopAmount);
    } else if (placement == InGameCanvas::ADS_BONUS_GOLD_IAP) {
      MainModel::BonusCurrency(int(MainModel::bonusGold), true);
    } else if (placement == InGameCanvas::ADS_X2_LEVEL_REWARD) {
      GameController::X2Reward();
    }
    // Runs after the payout above, so the continuation sees it already made. Both callbacks are
    // tested because calling an empty std::function throws.
    if (doAction) doAction();
    if (trackingAction) trackingAction();
  };
}
