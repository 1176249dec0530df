/*
 * Holds the hub operations that do more than raise an event. Two of them pair an event with a
 * change to MainModel, each in its own order, and the third empties the whole hub.
 */
#include "game/core/MainController.h"

#include "game/core/MainModel.h"

void MainController::UpdateKeyTreasure(int key) {
  // Changing the model first lets listeners read the new key count.
  MainModel::UpdateKeyTreasure(key);
  updateKeyTreasureEvent.Raise();
}

void MainController::UpgradeTroopSelect(CharacterClass characterClass) {
  // Listeners run before the class is recorded, so during the raise they must rely on the
  // argument.
  upgradeTroopSelectEvent.Raise(characterClass);
  MainModel::currentUpgradeClass = characterClass;
}

// A newly added event needs its own line here, or its listeners outlive the reset.
void MainController::ResetForTests() {
  openIAPEvent.Clear();
  closeIAPEvent.Clear();
  updateMainUIEvent.Clear();
  noticeEvent.Clear();
  openShopIngameEvent.Clear();
  showPanelEvent.Clear();
  buySpecialOfferEvent.Clear();
  updateIngameUIEvent.Clear();
  updateKeyTreasureEvent.Clear();
  renewDailyQuestEvent.Clear();
  claimDailyGiftCompleteEvent.Clear();
  spinCompleteEvent.Clear();
  openDragonChestEvent.Clear();
  bonusCoinEvent.Clear();
  closeDragonPopupEvent.Clear();
  endgameEvent.Clear();
  playerBuyMinerEvent.Clear();
  stopSwipeTutorialEvent.Clear();
  closeTroopRemainPopupEvent.Clear();
  spawnRemainTroopEvent.Clear();
  closeImmortalPopupEvent.Clear();
  statueImmortalEvent.Clear();
  getImmortalEvent.Clear();
  deadEvent.Clear();
  winSurvivalDay.Clear();
  setupZombiePrepareTimeEvent.Clear();
  playerControllerBackEvent.Clear();
  upgradedEvent.Clear();
  closeMegaEvent.Clear();
  upgradeTabClickEvent.Clear();
  megaUpgradeEvent.Clear();
  upgradeTroopSelectEvent.Clear();
  modeSelectEvent.Clear();
}
