#include "game/hud/AdOffers.h"

void AdOffers::ShowVideoReward(const std::string& placement, Callback doAction, Callback trackingAction) {
  if (videoService) videoService(placement, std::move(doAction), std::move(trackingAction));
}

void AdOffers::ShowInterstitial(const std::string& reason, Callback doAction, Callback trackingAction) {
  if (interstitialService) {
    interstitialService(reason, std::move(doAction), std::move(trackingAction));
  } else if (doAction) {
    doAction();
  }
}
