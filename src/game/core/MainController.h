#pragma once
// The game's event hub: screens, units and services that hold no reference to each other
// announce things here and react to what others announce. Process-wide; listeners own their
// rc::Subscription and end it when they are disabled or destroyed.
//
// Every event has one raising operation of the same name. Raising calls the listeners present
// when the raise starts, in subscription order, before it returns; with no listener it does
// nothing. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CharacterClass.h"
#include "game/core/PlayMode.h"
#include "game/core/RemainTroopData.h"

namespace rc {
class GameObject;
}
struct DragonReward;

class MainController {
 public:
  // ---- shops and pop-ups --------------------------------------------------------------------
  /// Opens the purchase pop-up on its gold page (true) or its diamond page.
  static inline rc::Event<bool> openIAPEvent;
  static void OpenIAP(bool isGold) { openIAPEvent.Raise(isGold); }
  static inline rc::Event<> closeIAPEvent;
  static void CloseIAP() { closeIAPEvent.Raise(); }
  static inline rc::Event<> updateMainUIEvent;
  static void UpdateMainUI() { updateMainUIEvent.Raise(); }
  /// A short notice for the player ("No video is available at this moment. ...").
  static inline rc::Event<const std::string&> noticeEvent;
  static void ShowNotice(const std::string& message) { noticeEvent.Raise(message); }
  static inline rc::Event<> openShopIngameEvent;
  static void OpenShopIngame() { openShopIngameEvent.Raise(); }
  /// Asks the menu to show panel `panelIndex`.
  static inline rc::Event<int> showPanelEvent;
  static void ShowPanel(int panelIndex) { showPanelEvent.Raise(panelIndex); }
  static inline rc::Event<> buySpecialOfferEvent;
  static void BuyOffer() { buySpecialOfferEvent.Raise(); }

  // ---- balances, keys and quests -------------------------------------------------------------
  /// Any quest counter or balance changed.
  static inline rc::Event<> updateIngameUIEvent;
  static void UpdateIngameUI() { updateIngameUIEvent.Raise(); }
  /// Applies `key` (signed) to the treasure keys through MainModel::UpdateKeyTreasure (capped at 3,
  /// saved), then raises the key event.
  static inline rc::Event<> updateKeyTreasureEvent;
  static void UpdateKeyTreasure(int key);
  /// The daily quests are renewed, carrying `questCompleted` quests completed today.
  static inline rc::Event<int> renewDailyQuestEvent;
  static void RenewDailyQuest(int questCompleted) { renewDailyQuestEvent.Raise(questCompleted); }
  static inline rc::Event<> claimDailyGiftCompleteEvent;
  static void ClaimDailyGiftComplete() { claimDailyGiftCompleteEvent.Raise(); }
  static inline rc::Event<> spinCompleteEvent;
  static void SpinComplete() { spinCompleteEvent.Raise(); }

  // ---- dragon chest -----------------------------------------------------------------------
  /// The rewards are valid for the raise only; listeners copy what they keep.
  static inline rc::Event<const std::vector<DragonReward>&> openDragonChestEvent;
  static void OpenDragonChest(const std::vector<DragonReward>& reward) { openDragonChestEvent.Raise(reward); }
  /// Battle gold granted by a dragon chest.
  static inline rc::Event<int> bonusCoinEvent;
  static void BonusCoinIngame(int value) { bonusCoinEvent.Raise(value); }
  static inline rc::Event<> closeDragonPopupEvent;
  static void CloseDragonPopup() { closeDragonPopupEvent.Raise(); }

  // ---- battle -----------------------------------------------------------------------------
  static inline rc::Event<> endgameEvent;
  static void LoseLevel() { endgameEvent.Raise(); }
  static inline rc::Event<> playerBuyMinerEvent;
  static void PlayerBuyMiner() { playerBuyMinerEvent.Raise(); }
  static inline rc::Event<> stopSwipeTutorialEvent;
  static void StopSwipeTut() { stopSwipeTutorialEvent.Raise(); }
  static inline rc::Event<> closeTroopRemainPopupEvent;
  static void CloseTroopRemainPopup() { closeTroopRemainPopupEvent.Raise(); }
  /// The soldiers carried over from the last zombie day; valid for the raise only.
  static inline rc::Event<const std::vector<RemainTroopData>&> spawnRemainTroopEvent;
  static void SpawnRemainTroop(const std::vector<RemainTroopData>& remainTroopDatas) {
    spawnRemainTroopEvent.Raise(remainTroopDatas);
  }
  static inline rc::Event<> closeImmortalPopupEvent;
  static void ClosePopupImmortal() { closeImmortalPopupEvent.Raise(); }
  static inline rc::Event<> statueImmortalEvent;
  static void StatueImmortal() { statueImmortalEvent.Raise(); }
  static inline rc::Event<> getImmortalEvent;
  static void Immortal() { getImmortalEvent.Raise(); }
  /// A unit (soldier or zombie) died. The pointer is valid during the raise only; keep an
  /// rc::Ref if it is needed later.
  static inline rc::Event<rc::GameObject*> deadEvent;
  static void TroopDead(rc::GameObject* objDead) { deadEvent.Raise(objDead); }
  static inline rc::Event<> winSurvivalDay;
  static void WinSurvivalDay() { winSurvivalDay.Raise(); }
  /// Seconds before the day's first zombie.
  static inline rc::Event<float> setupZombiePrepareTimeEvent;
  static void SetupZombiePrepareTime(float value) { setupZombiePrepareTimeEvent.Raise(value); }
  static inline rc::Event<> playerControllerBackEvent;
  static void PlayerBack() { playerControllerBackEvent.Raise(); }

  // ---- upgrades -----------------------------------------------------------------------------
  static inline rc::Event<> upgradedEvent;
  static void Upgraded() { upgradedEvent.Raise(); }
  static inline rc::Event<> closeMegaEvent;
  static void CloseMega() { closeMegaEvent.Raise(); }
  static inline rc::Event<bool> upgradeTabClickEvent;
  static void UpgradeTabClick(bool isMega) { upgradeTabClickEvent.Raise(isMega); }
  static inline rc::Event<CharacterClass> megaUpgradeEvent;
  static void MegaUpgrade(CharacterClass characterClass) { megaUpgradeEvent.Raise(characterClass); }
  /// Raises the selection, then records it in MainModel::currentUpgradeClass (listeners or not).
  static inline rc::Event<CharacterClass> upgradeTroopSelectEvent;
  static void UpgradeTroopSelect(CharacterClass characterClass);

  // ---- menu ---------------------------------------------------------------------------------
  /// Raised directly by the mode buttons (no raising operation).
  static inline rc::Event<PlayMode> modeSelectEvent;

  /// Drops every listener of every event (their Subscriptions become no-ops).
  static void ResetForTests();
};
