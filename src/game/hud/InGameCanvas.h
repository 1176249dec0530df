#pragma once
// The battle's screen overlay: the army's battle gold and troop counter, the meta balances of
// gold and diamonds with their count-up and the flight of a reward to its counter, the treasure
// keys, the level banner, the pop-ups that pause the battle, the notice that no video is
// available, the rewarded-ad offers, the pause panel and the music and sound switches.
//
// Every pop-up, the pause panel and the banner hold the battle's pause while they are up
// (BattlePause): the battle runs again only when the last of them is gone.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/battle/BattlePause.h"

namespace rc {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace rc
class BonusCurrencyEff;
class CurrencyCountUp;
class EnemyController;
class GameController;
class PlayerController;
class SupportAdsButton;

class InGameCanvas : public rc::Component {
  RC_COMPONENT(InGameCanvas)

 public:
  // Rewarded placements and interstitial reasons the overlay asks for.
  static constexpr const char* ADS_SUPPORT_IN_GAME = "ads_support_in_game";
  static constexpr const char* ADS_BONUS_DIAMOND_IN_GAME = "ads_bonus_diamond_in_game";
  static constexpr const char* ADS_BONUS_DIAMOND_IAP = "ads_bonus_diamond_iap";
  static constexpr const char* ADS_BONUS_GOLD_IAP = "ads_bonus_gold_iap";
  static constexpr const char* ADS_X2_LEVEL_REWARD = "ads_x2_level_reward";
  static constexpr const char* INTERSTITIAL_RESUME = "RESUME_LEVEL";
  static constexpr const char* ADS_RESTART_LEVEL = "ads_restart_level";
  /// Seconds of the banner's drop and of its fade; of the notice's slide and its rest.
  static constexpr float kBannerDrop = 1.5f, kBannerFade = 1.f;
  static constexpr float kNoticeSlide = 0.5f, kNoticeRest = 1.f;
  static constexpr float kBannerTop = 900.f, kBannerRest = 80.f;
  static constexpr float kNoticeHidden = 1000.f, kNoticeShown = 300.f;

  // ---- scene settings (bound by name from the panel files) ---------------------------------
  rc::Ref<rc::Text> coinsText, numberOfTroopText;
  /// Flashed red when a purchase is refused for gold / for the troop cap.
  rc::Ref<rc::Image> coinIcon, troopCounterIcon;
  rc::Color flashColor{0.88f, 0.27f, 0.27f, 1};
  /// The meta balances, and the tap areas of the counters that hold them (each counter also has
  /// a plus sign).
  rc::Ref<rc::Text> goldText, diamondText;
  rc::Ref<rc::Button> gold, diamond;
  rc::Ref<rc::GameObject> goldPlus, diamondPlus;
  rc::Ref<rc::Image> levelBanner;
  rc::Ref<rc::Text> levelText;
  /// The three key slots; their parent is the key row. The pictures of a held key and of an
  /// empty slot are taken from the two sample images.
  std::vector<rc::Ref<rc::Image>> treasureKeys;
  rc::Ref<rc::Image> keyHeldPicture, keyEmptyPicture;
  /// A key that flies from the middle of the screen to its slot when an enemy drops one.
  rc::Ref<rc::GameObject> flyingKey;
  /// The win panel's double-reward offer: its text and its three images.
  rc::Ref<rc::Button> x2RewardButton;
  rc::Ref<rc::Button> bonusDiamondButton;
  rc::Ref<rc::Text> bonusDiamondText;
  rc::Ref<SupportAdsButton> supportAdsButton;
  rc::Ref<rc::GameObject> helpfulItemButton;
  rc::Ref<rc::Button> pauseButton;
  /// Switches: each has an "off" and an "on" picture.
  rc::Ref<rc::Button> musicControlButton, soundControlButton;
  rc::Ref<rc::GameObject> musicOff, musicOn, soundOff, soundOn;
  /// Battle pop-ups (a missing one is never opened) and the purchase pop-up.
  rc::Ref<rc::GameObject> shopIngame, popupDragonChest, popupStatueImmortal, popupRemainTroop, iapPopup;
  rc::Ref<rc::RectTransform> noAdsNotice;
  rc::Ref<rc::GameObject> pausePanel;
  rc::Ref<rc::RectTransform> pauseWindow;
  rc::Ref<rc::Button> resumeButton, restartButton;
  rc::Ref<BonusCurrencyEff> bonusCurrencyObject;
  rc::Ref<CurrencyCountUp> goldCount, diamondCount;
  rc::Ref<GameController> gameController;

  // ---- state -------------------------------------------------------------------------------
  rc::Ref<PlayerController> playerController;
  rc::Ref<EnemyController> enemyController;
  int level = 0;
  /// Treasure keys held when the battle started (a restart gives back the ones found since).
  int keyQuantity = 0;
  int resumeCounter = 0;

  // ---- state -------------------------------------------------------------------------------
  /// The support offer being watched: the ad controller spawns these when its video pays out.
  int ingameSupportTroopType = 3;
  int ingameSupportTroopAmount = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- what the rest of the battle calls -----------------------------------------------------
  /// Shows the banner of `levelLabel` ("Level \n5", "Day \n3" in the zombie mode) for its drop
  /// and fade, holding the battle's pause meanwhile; hiding it ends it at once.
  void ShowHideLevelBanner(const std::string& levelLabel, bool toShow);
  /// Opens or closes a battle pop-up; each open pop-up holds the battle's pause.
  void ShowHidePopup(rc::GameObject* popup, bool toShow);
  bool IsPopupOpen(const rc::GameObject* popup) const;
  /// Where a dropped key flies: the slot the next key fills (canvas units).
  rc::Vector2 GetKeyTreasurePos() const;
  void ActivateGoldDiamondObject(bool toActive);
  void ActivateIAP(bool toActive);
  /// The pause panel (the pause button): holds the pause, hides the banner.
  void ShowPausePanel();
  bool IsPausePanelShown() const;

  // ---- handlers ------------------------------------------------------------------------------
  void UpdateGoldAndDiamondText();
  void OnNewBonusCurrency(int value, std::optional<bool> isGold);
  void OnX2Reward();
  void OpenIAPShop(bool isGoldStore);
  void OnNoAds(const std::string& message);
  void OnUpdateKey();
  void OnCloseDragonChest();
  void OnCloseTroopRemainPopup();
  void OnClosePopupImmortal();
  void OnStatueImmortal();
  void OnOpenShopIngame();

  // ---- buttons -------------------------------------------------------------------------------
  void OnSupportAdsClick();
  void OnBonusDiamondClick(bool isInGame);
  void OnBonusGoldClick(bool isInGame);
  void OnX2GoldClick();
  void OnControlSoundClick(bool music);
  void OnResumeButtonClicked();
  void Resume();
  void RestartLevel();

  /// Tweens `icon` to the flash colour over 0.2 s and back to `rest` over 0.2 s.
  void Flash(rc::Image& icon, rc::Color rest);
  /// A watched video counts toward today's quests while the stored day is today.
  static void CountWatchedAd();
  /// Whether the remaining-troops pop-up waits for the pause to end (the banner it follows was
  /// cut short by the pause panel).
  bool remainTroopPending() const { return remainTroopPending_; }

 private:
  void SyncSwitches();
  void EndBanner();
  void OpenRemainTroopIfDue();
  rc::Routine BonusDiamondDrop(int battleLevel);
  rc::Routine DelayRestartLevel();

  rc::Color coinRest_{}, troopRest_{};
  float shownCoins_ = -1.f;
  int shownTroops_ = -1;
  BattlePause::Hold bannerHold_, pauseHold_;
  std::map<const rc::GameObject*, BattlePause::Hold> popupHolds_;
  bool bannerShown_ = false;
  bool remainTroopPending_ = false;
  uint64_t noticeTween_ = 0;
  rc::SubscriptionBag subscriptions_;
};
