#pragma once
// Every request the game's screens make of the ad controller, one operation per interstitial
// reason and rewarded placement: the conditions checked where the request is made, the
// callbacks each passes and what they report. Screens call these (one line at each call site);
// the controller decides the rest.
//
// Rewarded videos: the placement's own payment is the controller's (AdsManager::PayPlacement);
// "the watch count" below is the daily counter of watched videos (counted on a day that has not
// passed). In a development run every rewarded request skips its video and pays at once, and
// the item shop's interstitial is skipped too.
#include <functional>

#include "game/core/GameConstant.h"

class AdRequests {
 public:
  using GameCallback = GameConstant::GameCallback;

  /// Development run (--dev): rewarded videos are skipped and paid at once.
  static inline bool devRun = false;

  // ---- interstitials: `continuation` always runs, once --------------------------------------
  /// After a win: none after a doubled reward or with ads removed.
  static void NextLevel(GameCallback continuation);
  /// Quitting a battle to the menu: only when showIntersAtHome and ads are not removed.
  static void Quit(GameCallback continuation);
  /// Resuming a paused battle: `resumeCounter` counts this resume too (1 for the first); the
  /// first two resume at once, from the third on an interstitial may show (not with ads removed).
  static void ResumeLevel(int resumeCounter, GameCallback resume);
  /// Restarting a battle: not with ads removed.
  static void RestartLevel(GameCallback restart);
  /// Leaving the battle's item shop: only when something was bought during the visit and the
  /// shop has been opened at least interShopIngameDuration times, and ads are not removed.
  static void LeaveShopIngame(bool boughtDuringVisit, int openedTime, GameCallback closeShop);
  /// Closing the quest screen: only when a quest or achievement was claimed during the visit.
  static void CloseQuests(bool claimedDuringVisit);

  // ---- rewarded videos ----------------------------------------------------------------------
  /// The win panel's double reward (the controller doubles it).
  static void X2LevelReward();
  /// The currency shop's gold (the controller pays bonusGold).
  static void BonusGoldIap();
  /// The menu's 1000 gold (the controller pays them).
  static void Bonus1000Gold();
  /// The currency shop's diamonds: bonusDiamond paid after the video.
  static void BonusDiamondIap();
  /// The battle's bonus diamonds: bonusDiamondIngame paid after the video.
  static void BonusDiamondInGame();
  /// The battle's support troops: the offer is kept on the battle's interface for the controller
  /// to spawn; `rearm` resets the offer after the reward.
  static void SupportInGame(int troopType, int amount, GameCallback rearm);
  /// Three treasure keys (the controller pays them).
  static void GetKeyTreasure();
  /// Finishes a running upgrade at once.
  static void SkipUpgrade(GameCallback finishUpgrade);
  static void RenewDailyQuest(GameCallback renew);
  static void X2DailyQuestChest(GameCallback claim);
  /// The battle or home dragon after being hit: its chest opens after the video.
  static void Dragon(GameCallback openChest);
  static void X2DailyGift(GameCallback claim);
  static void Spin(GameCallback spin);
  static void X2SpinReward(GameCallback claim);
  /// The statue's immortality offer: `closeOffer` runs, then the statue turns immortal.
  static void GetImmortal(GameCallback closeOffer);

  /// The watch count: on a day that has not passed, one more video watched today, the screens
  /// told, and the profile saved.
  static void WatchCount();

 private:
  static void Interstitial(const char* reason, GameCallback continuation);
  static void Video(const char* placement, GameCallback doAction, GameCallback trackingAction);
};
