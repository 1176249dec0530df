/*
 * Pairs panel names with the binding step to run on each, against state that is thrown away. The
 * battle panels bind into a local BattleHud that dies with the call, the toast and the review
 * panel get a null second argument, and the ad views need nothing but the panel. All that matters
 * of a run is whether the binder threw.
 */
#include "game/app/PanelChecks.h"

#include "engine/ui/Panel.h"
#include "game/hud/BattleHudBuilder.h"
#include "game/services/ReminderToast.h"
#include "game/services/ReviewModal.h"
#include "game/services/ads/HouseAppOpenView.h"
#include "game/services/ads/HouseBannerView.h"
#include "game/services/ads/HouseInterstitialView.h"
#include "game/services/ads/HouseRewardedVideoView.h"

const std::map<std::string, PanelChecks::Binder>& PanelChecks::Binders() {
  // Filled on the first call and shared by later ones, so callers can hold on to the returned
  // reference.
  static const std::map<std::string, Binder> binders = {
      {BattleHudBuilder::kPanel, [](rc::Panel& p) {
         BattleHud hud;
         BattleHudBuilder::BindHud(p, hud);
       }},
      {BattleHudBuilder::kEndPanel, [](rc::Panel& p) {
         BattleHud hud;
         BattleHudBuilder::BindEnd(p, p.gameObject(), hud);
       }},
      {BattleHudBuilder::kPausePanel, [](rc::Panel& p) {
         BattleHud hud;
         BattleHudBuilder::BindPause(p, hud);
       }},
      {BattleHudBuilder::kRemainPopup, [](rc::Panel& p) {
         BattleHud hud;
         BattleHudBuilder::BindRemainPopup(p, hud);
       }},
      {ReminderToast::kPanel, [](rc::Panel& p) { ReminderToast::Bind(p, nullptr); }},
      {ReviewModal::kPanel, [](rc::Panel& p) { ReviewModal::Bind(p, nullptr); }},
      {HouseBannerView::PANEL, [](rc::Panel& p) { HouseBannerView::Bind(p); }},
      {HouseInterstitialView::PANEL, [](rc::Panel& p) { HouseInterstitialView::Bind(p); }},
      {HouseRewardedVideoView::PANEL, [](rc::Panel& p) { HouseRewardedVideoView::Bind(p); }},
      {HouseAppOpenView::PANEL, [](rc::Panel& p) { HouseAppOpenView::Bind(p); }},
  };
  return binders;
}
