/*
 * Drives the battle overlay: it turns events from the armies, MainModel and MainController into
 * counters, flights, offers, pop-ups and the pause panel. Start finds the controllers, sets what
 * the level shows and makes the subscriptions; Update only rewrites the coin and troop counters.
 * The level banner, the pause panel and each pop-up opened through ShowHidePopup keep the battle
 * stopped with their own BattlePause hold, so one may close while another still pauses. Where two
 * follow each other, the order of taking and releasing holds matters. Animations that must move
 * during a pause run in real time.
 */
#include "game/hud/InGameCanvas.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/SoundManager.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/AdOffers.h"
#include "game/hud/NumberText.h"
#include "game/services/ads/AdsManager.h"
#include "game/progression/BonusCurrencyEff.h"
#include "game/progression/CurrencyCountUp.h"
#include "game/progression/SupportAdsButton.h"
#include "game/services/TrackingManager.h"

namespace {

// World centre of a component's rectangle; a null component or one without a RectTransform gives
// the zero vector.
rc::Vector2 CentreOf(const rc::Component* c) {
  auto* rt = c ? c->GetComponent<rc::RectTransform>() : nullptr;
  return rt ? rt->GetWorldRect().Center() : rc::Vector2{};
}

// Accepts null, and leaves an object alone that is already in the wanted state, so callers can use
// it freely on optional elements.
void Show(rc::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

template <class T> void Show(const rc::Ref<T>& c, bool shown) {
  if (T* p = c.Get()) Show(&p->gameObject(), shown);
}
// Chosen over the template for object references, so the object itself is switched rather than a
// component's owner.
void Show(const rc::Ref<rc::GameObject>& o, bool shown) { Show(o.Get(), shown); }

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void InGameCanvas::Start() {
  // 1. The armies, the reward flight, the balances.
  if (!playerController) playerController = rc::Scene::FindObjectOfType<PlayerController>();
  if (!enemyController) enemyController = rc::Scene::FindObjectOfType<EnemyController>();
  if (!gameController) gameController = rc::Scene::FindObjectOfType<GameController>();
  // The resting colours are saved before any flash. Reading the icon's colour at flash time could
  // catch it halfway and make that tint permanent.
  if (rc::Image* i = coinIcon.Get()) coinRest_ = i->color;
  if (rc::Image* i = troopCounterIcon.Get()) troopRest_ = i->color;
  // The counters get a function rather than a number, so each Refresh can read the current total.
  if (CurrencyCountUp* g = goldCount.Get()) g->balance = [] { return MainModel::totalGold; };
  if (CurrencyCountUp* d = diamondCount.Get()) d->balance = [] { return MainModel::totalDiamond; };
  UpdateGoldAndDiamondText();

  // 2. Panels and pop-ups start closed.
  Show(pausePanel, false);
  Show(iapPopup, false);
  for (const rc::Ref<rc::GameObject>& p : {shopIngame, popupDragonChest, popupStatueImmortal, popupRemainTroop})
    Show(p, false);

  // 4. to 7. The level decides which offers and buttons show. An offer shows only when the
  // game can keep it: without an ad service, none does.
  level = PlayerPrefController::GetLevel();
  // One answer for both ad offers below: when it is false neither the diamond routine starts nor
  // the support button shows.
  const bool offers = AdOffers::Available();
  Show(bonusDiamondButton, false);
  if (offers && MainModel::showAdsDiamond) StartRoutine(BonusDiamondDrop(gameController ? gameController->GetLevel() : level));
  Show(supportAdsButton, offers && level >= MainModel::levelShowAdTroop);
  Show(helpfulItemButton, false);  // buff items are not part of the game yet
  if (MainModel::playMode == PlayMode::Normal && level <= 1) Show(pauseButton, false);
  // There is no purchase pop-up in the battle yet: the counters are plain numbers.
  ActivateIAP(iapPopup.Get() != nullptr);

  // 8. to 10.
  OnUpdateKey();
  SyncSwitches();
  resumeCounter = 0;
  // The keys held on entering the battle. RestartLevel writes this number back.
  keyQuantity = MainModel::keyTreasure;
  MainController::UpdateIngameUI();

  if (PlayerController* p = playerController.Get()) {
    subscriptions_ += p->purchaseRefusedEvent.Subscribe([this](bool forGold) {
      // True flashes the coin icon, false the troop counter, each with its own resting colour to
      // return to.
      rc::Image* icon = forGold ? coinIcon.Get() : troopCounterIcon.Get();
      if (icon) Flash(*icon, forGold ? coinRest_ : troopRest_);
    });
  }
  // Every battle has an interstitial ready for its breaks, and the banner on top.
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->LoadInterstitial();
    ads->ShowBanner();
  }
  if (EnemyController* e = enemyController.Get()) {
    // The flight works on a copy of the template, destroyed when it lands, so several keys can be
    // in the air at once.
    subscriptions_ += e->keyDroppedEvent.Subscribe([this] {
      // The key flies from the middle of the screen to its slot while the army credits it.
      rc::GameObject* templ = flyingKey.Get();
      if (!templ) return;
      rc::GameObject* key = rc::Scene::Instantiate(templ, {}, templ->parent());
      key->SetActive(true);
      auto* rt = key->GetComponent<rc::RectTransform>();
      if (!rt) return;
      // Both anchors sit in the parent's corner, so the start and the target below are counted
      // from the same origin.
      rt->anchorMin = rt->anchorMax = {0.f, 0.f};
      rt->anchoredPosition = rc::RectTransform::FrameOf(templ->parent()).World().Center();
      // The target slot is worked out now, not after the one second delay, so crediting the key
      // during the flight does not move it.
      rc::UiTweens::AnchorPos(*rt, GetKeyTreasurePos(), 0.5f)
          .SetDelay(1.f)
          .SetEase(rc::Ease::InOutQuad)
          .SetRealtime()
          .OnComplete([key] { rc::Scene::Destroy(key); });
    });
  }
  subscriptions_ += MainModel::updateTotalGoldEvent.Subscribe([this] { UpdateGoldAndDiamondText(); });
  subscriptions_ += MainModel::newBonusCurrencyEvent.Subscribe(
      [this](int value, std::optional<bool> isGold) { OnNewBonusCurrency(value, isGold); });
  subscriptions_ += GameController::x2RewardEvent().Subscribe([this] { OnX2Reward(); });
  subscriptions_ += MainController::openIAPEvent.Subscribe([this](bool isGold) { OpenIAPShop(isGold); });
  subscriptions_ += MainController::noticeEvent.Subscribe([this](const std::string& m) { OnNoAds(m); });
  subscriptions_ += MainController::updateKeyTreasureEvent.Subscribe([this] { OnUpdateKey(); });
  subscriptions_ += MainController::openDragonChestEvent.Subscribe(
      [this](const std::vector<DragonReward>&) { ShowHidePopup(popupDragonChest.Get(), true); });
  subscriptions_ += MainController::closeDragonPopupEvent.Subscribe([this] { OnCloseDragonChest(); });
  subscriptions_ += MainController::closeTroopRemainPopupEvent.Subscribe([this] { OnCloseTroopRemainPopup(); });
  subscriptions_ += MainController::closeImmortalPopupEvent.Subscribe([this] { OnClosePopupImmortal(); });
  subscriptions_ += MainController::statueImmortalEvent.Subscribe([this] { OnStatueImmortal(); });
  subscriptions_ += MainController::openShopIngameEvent.Subscribe([this] { OnOpenShopIngame(); });
  subscriptions_ += BattlePause::resumedEvent().Subscribe([this] {
    // Only a banner that was cut short leaves this flag set. It is cleared before opening, so one
    // interruption brings the pop-up at most once.
    if (!remainTroopPending_) return;
    remainTroopPending_ = false;
    OpenRemainTroopIfDue();
  });

  // The overlay's buttons.
  auto bind = [this](const rc::Ref<rc::Button>& b, std::function<void()> fn) {
    // A button the scene does not have is skipped. The subscription goes into the shared bag, so
    // OnDestroy ends it with the others.
    if (rc::Button* button = b.Get()) subscriptions_ += button->onClick.Subscribe(std::move(fn));
  };
  bind(pauseButton, [this] {
    // The controller decides about pausing when there is one; without it the panel opens directly.
    if (GameController* gc = gameController.Get()) gc->PauseGame();
    else ShowPausePanel();
  });
  bind(resumeButton, [this] { OnResumeButtonClicked(); });
  bind(restartButton, [this] { RestartLevel(); });
  bind(musicControlButton, [this] { OnControlSoundClick(true); });
  bind(soundControlButton, [this] { OnControlSoundClick(false); });
  bind(bonusDiamondButton, [this] { OnBonusDiamondClick(true); });
  bind(x2RewardButton, [this] { OnX2GoldClick(); });
  bind(gold, [] { MainController::OpenIAP(true); });
  bind(diamond, [] { MainController::OpenIAP(false); });
  if (SupportAdsButton* s = supportAdsButton.Get())
    if (auto* b = s->GetComponent<rc::Button>()) subscriptions_ += b->onClick.Subscribe([this] { OnSupportAdsClick(); });
}

void InGameCanvas::OnDestroy() {
  // Subscriptions go before the holds: letting go of a hold can resume the battle, and the
  // resumedEvent handler must not open a pop-up on an overlay that is being destroyed.
  subscriptions_.Clear();
  // The pause belongs to the battle; its holders go with the overlay.
  bannerHold_.Release();
  pauseHold_.Release();
  popupHolds_.clear();
}

void InGameCanvas::Update() {
  PlayerController* p = playerController.Get();
  if (!p) return;
  // Texts are rewritten only when their numbers change: a steady frame makes no strings.
  if (p->GetCoins() != shownCoins_) {
    shownCoins_ = p->GetCoins();
    if (rc::Text* t = coinsText.Get()) t->text = NumberText::Shortest(shownCoins_);
  }
  if (p->GetNumberOfTroop() != shownTroops_) {
    shownTroops_ = p->GetNumberOfTroop();
    if (rc::Text* t = numberOfTroopText.Get()) t->text = NumberText::TroopCounter(shownTroops_);
  }
}

void InGameCanvas::Flash(rc::Image& icon, rc::Color rest) {
  // Stops a flash still in progress, so repeated refusals restart it. One flash lasts 0.4 s: 0.2 s
  // to the flash colour and 0.2 s back to rest.
  rc::Tweens::Kill(&icon);
  rc::Image* img = &icon;
  // Real time: a refused purchase flashes during a pause (the level banner) too.
  rc::UiTweens::ColorTo(icon, flashColor, 0.2f).SetRealtime().OnComplete([img, rest] {
    rc::UiTweens::ColorTo(*img, rest, 0.2f).SetRealtime();
  });
}

// ---- balances and rewards ------------------------------------------------------------------------

void InGameCanvas::UpdateGoldAndDiamondText() {
  if (CurrencyCountUp* g = goldCount.Get()) g->Refresh();
  if (CurrencyCountUp* d = diamondCount.Get()) d->Refresh();
}

void InGameCanvas::OnNewBonusCurrency(int value, std::optional<bool> isGold) {
  // Without a currency named there is no counter to animate, so nothing happens.
  if (!isGold) return;
  if (BonusCurrencyEff* flight = bonusCurrencyObject.Get()) {
    const rc::Vector2 from = rc::RectTransform::FrameOf(&flight->gameObject()).World().Center();
    flight->Play(*isGold, from);
  }
  CurrencyCountUp* label = *isGold ? goldCount.Get() : diamondCount.Get();
  const int total = *isGold ? MainModel::totalGold : MainModel::totalDiamond;
  // The total is taken to include the bonus already: with 500 after a bonus of 50, the label
  // counts up from 450.
  if (label) label->CountFrom(total - value);
}

void InGameCanvas::OnX2Reward() {
  rc::Button* b = x2RewardButton.Get();
  if (!b) return;
  // The reward can be asked for once; nothing else in this class makes the button tappable again.
  b->interactable = false;
  // Its text and pictures fade to show it is spent; the first picture keeps its colour.
  for (rc::GameObject* child : b->gameObject().children()) {
    if (auto* t = child->GetComponent<rc::Text>()) t->SetAlpha(0.3f);
    if (auto* i = child->GetComponent<rc::Image>()) i->SetAlpha(0.3f);
  }
  if (auto* face = b->GetComponent<rc::Image>()) face->SetAlpha(0.3f);
}

void InGameCanvas::OpenIAPShop(bool) {
  // The purchase pop-up does not pause the battle.
  Show(iapPopup, true);
}

void InGameCanvas::ActivateIAP(bool toActive) {
  // The tap areas and their plus signs go together, so a counter that opens nothing does not look
  // like a button.
  if (rc::Button* b = gold.Get()) b->interactable = toActive;
  if (rc::Button* b = diamond.Get()) b->interactable = toActive;
  Show(goldPlus, toActive);
  Show(diamondPlus, toActive);
}

void InGameCanvas::ActivateGoldDiamondObject(bool toActive) {
  // The counters are the tap areas' parents.
  for (rc::Button* tap : {gold.Get(), diamond.Get()})
    if (tap) Show(tap->gameObject().parent(), toActive);
}

// ---- keys -----------------------------------------------------------------------------------------

void InGameCanvas::OnUpdateKey() {
  const int keys = MainModel::keyTreasure;
  // The row needs both a key in hand and a level that has reached the key drops. Hiding the slots'
  // common parent hides the whole row.
  const bool shown = keys > 0 && PlayerPrefController::GetLevel() >= MainModel::levelDropKeyTreasure;
  if (!treasureKeys.empty())
    if (rc::Image* first = treasureKeys.front().Get()) Show(first->gameObject().parent(), shown);
  for (size_t i = 0; i < treasureKeys.size(); ++i) {
    rc::Image* slot = treasureKeys[i].Get();
    // With 2 keys and three slots, indexes 0 and 1 take the held look and index 2 the empty one.
    // Icon and colour are copied from two sample pictures, and a missing sample leaves the slot
    // unchanged.
    rc::Image* look = int(i) < keys ? keyHeldPicture.Get() : keyEmptyPicture.Get();
    if (!slot || !look) continue;
    slot->icon = look->icon;
    slot->color = look->color;
  }
}

rc::Vector2 InGameCanvas::GetKeyTreasurePos() const {
  if (treasureKeys.empty()) return {};
  // The number of keys held is also the index of the next free slot: 1 key points at the second
  // slot. The index is kept between 0 and 2, or the last slot of a shorter row, so 5 keys still
  // aim at the last one.
  const size_t slot = std::min<size_t>(size_t(std::max(0, MainModel::keyTreasure)), std::min<size_t>(2, treasureKeys.size() - 1));
  return CentreOf(treasureKeys[slot].Get());
}

// ---- the level banner -----------------------------------------------------------------------------

void InGameCanvas::ShowHideLevelBanner(const std::string& levelLabel, bool toShow) {
  rc::Image* banner = levelBanner.Get();
  rc::Text* text = levelText.Get();
  if (!toShow) {
    // ShowPausePanel calls this whether or not a banner is up. Returning here keeps a pause later
    // in the battle from marking the survivors' pop-up as pending.
    if (!bannerShown_) return;
    bannerShown_ = false;
    // Cut short (the pause panel): the pop-up that follows a survival day's banner waits until
    // the pause is over instead of being lost.
    if (MainModel::playMode == PlayMode::Zombie && !PlayerPrefController::GetRemainTroopList().empty())
      remainTroopPending_ = true;
    if (banner) {
      // The slide belongs to the rectangle and the fade to the image, so both are stopped;
      // otherwise the animation would go on to EndBanner after the banner was cut short.
      rc::Tweens::Kill(banner);
      rc::Tweens::Kill(banner->GetComponent<rc::RectTransform>());
      banner->gameObject().SetActive(false);
    }
    if (text) rc::Tweens::Kill(text);
    // Released after the pending flag is set, because the resumedEvent handler reads that flag
    // when the battle runs again.
    bannerHold_.Release();
    return;
  }
  // No banner, no hold: nothing would ever end the pause.
  if (!banner) return;
  const bool zombie = MainModel::playMode == PlayMode::Zombie;
  if (text) {
    text->text = (zombie ? "Day \n" : "Level \n") + levelLabel;
    // The last showing faded the text and the image to zero, so both need their alpha restored.
    text->SetAlpha(1.f);
  }
  bannerShown_ = true;
  bannerHold_ = BattlePause::Take("level banner");
  banner->gameObject().SetActive(true);
  banner->SetAlpha(1.f);
  auto* rt = banner->GetComponent<rc::RectTransform>();
  if (!rt) return;
  rc::Tweens::Kill(rt);
  rt->anchoredPosition = {0.f, kBannerTop};
  rc::Image* image = banner;
  // Three steps: the banner drops to its rest position, text and image fade together, and the end
  // of the image's fade calls EndBanner. All in real time, since the banner itself holds the
  // battle paused.
  rc::UiTweens::AnchorPosY(*rt, kBannerRest, kBannerDrop).SetEase(rc::Ease::OutQuint).SetRealtime().OnComplete([this, image] {
    if (rc::Text* t = levelText.Get()) rc::UiTweens::Fade(*t, 0.f, kBannerFade).SetRealtime();
    rc::UiTweens::Fade(*image, 0.f, kBannerFade).SetRealtime().OnComplete([this] { EndBanner(); });
  });
}

// Normal end of the banner, reached only through the finished fade. It parks the banner back at
// the top, ready for the next drop.
void InGameCanvas::EndBanner() {
  bannerShown_ = false;
  if (rc::Image* banner = levelBanner.Get()) {
    if (auto* rt = banner->GetComponent<rc::RectTransform>()) rt->anchoredPosition = {0.f, kBannerTop};
    banner->gameObject().SetActive(false);
  }
  // The pop-up takes its own hold before the banner lets go: the battle never runs in between.
  OpenRemainTroopIfDue();
  bannerHold_.Release();
}

void InGameCanvas::OpenRemainTroopIfDue() {
  // Checked at the moment of opening, so a survivor list emptied while the pop-up was waiting no
  // longer opens it.
  if (MainModel::playMode == PlayMode::Zombie && !PlayerPrefController::GetRemainTroopList().empty())
    ShowHidePopup(popupRemainTroop.Get(), true);
}

// ---- pop-ups --------------------------------------------------------------------------------------

void InGameCanvas::ShowHidePopup(rc::GameObject* popup, bool toShow) {
  if (!popup) return;
  if (toShow) {
    // One hold per pop-up, keyed by its object: opening it twice takes no second hold, so a single
    // close is enough to let the battle go.
    if (!popupHolds_[popup].held()) popupHolds_[popup] = BattlePause::Take("pop-up " + popup->name);
    popup->SetActive(true);
  } else {
    popup->SetActive(false);
    auto it = popupHolds_.find(popup);
    if (it == popupHolds_.end()) return;
    // The hold is moved out and its entry erased before the release, since resuming can call back
    // into ShowHidePopup and change the map.
    BattlePause::Hold hold = std::move(it->second);
    popupHolds_.erase(it);
    hold.Release();  // last: the battle may run again, and whatever waits for that may open now
  }
}

bool InGameCanvas::IsPopupOpen(const rc::GameObject* popup) const {
  // Uses find, not the index operator, so asking about a pop-up never adds an entry for it.
  auto it = popupHolds_.find(popup);
  return it != popupHolds_.end() && it->second.held() && popup->activeSelf();
}

void InGameCanvas::OnCloseDragonChest() { ShowHidePopup(popupDragonChest.Get(), false); }
void InGameCanvas::OnCloseTroopRemainPopup() { ShowHidePopup(popupRemainTroop.Get(), false); }
void InGameCanvas::OnClosePopupImmortal() { ShowHidePopup(popupStatueImmortal.Get(), false); }
void InGameCanvas::OnStatueImmortal() { ShowHidePopup(popupStatueImmortal.Get(), true); }

void InGameCanvas::OnOpenShopIngame() {
  // Without a shop the tap stays silent as well.
  if (!shopIngame) return;
  SoundManager::PlaySound("ui_click", false, false);
  ShowHidePopup(shopIngame.Get(), true);
}

// ---- the no-video notice --------------------------------------------------------------------------

void InGameCanvas::OnNoAds(const std::string&) {
  rc::RectTransform* rt = noAdsNotice.Get();
  if (!rt) return;
  // The notice shows its own text; it slides in real time, so it also works during a pause.
  rc::Tweens::Kill(rt);
  rt->gameObject().SetActive(true);
  rt->anchoredPosition.y = kNoticeHidden;
  // Slides in, rests for kNoticeRest, then slides out. The object stays active afterwards and is
  // merely parked at the hidden height.
  rc::UiTweens::AnchorPosY(*rt, kNoticeShown, kNoticeSlide).SetEase(rc::Ease::OutBack).SetRealtime().OnComplete([rt] {
    rc::UiTweens::AnchorPosY(*rt, kNoticeHidden, kNoticeSlide).SetDelay(kNoticeRest).SetEase(rc::Ease::InBack).SetRealtime();
  });
}

// ---- offers -------------------------------------------------------------------------------------

void InGameCanvas::CountWatchedAd() {
  // PassDay reads an unreadable stored day as no day (and says so once), never throwing.
  if (MainModel::PassDay()) return;
  // Raised before the refresh and the save, so both work with the new count.
  MainModel::playerIndex.watchAdTimeInDay += 1;
  MainController::UpdateIngameUI();
  MainModel::SaveAllInfor();
}

rc::Routine InGameCanvas::BonusDiamondDrop(int battleLevel) {
  rc::Button* b = bonusDiamondButton.Get();
  // At level 0 or below, or without the diamond button, neither ad offer is shown.
  if (battleLevel <= 0 || !b) {
    Show(bonusDiamondButton, false);
    Show(supportAdsButton, false);
    co_return;
  }
  auto* rt = b->GetComponent<rc::RectTransform>();
  b->gameObject().SetActive(true);
  // Waits above its place for two seconds, then bounces down from y 200 to -100 over two more.
  // Neither step is set to real time, unlike the pause and banner animations.
  if (rt) rt->anchoredPosition = {-250.f, 200.f};
  co_await rc::Wait(2.f);
  if (rc::Text* t = bonusDiamondText.Get()) t->text = "+" + std::to_string(MainModel::bonusDiamondIngame);
  if (rt) rc::UiTweens::AnchorPosY(*rt, -100.f, 2.f).SetEase(rc::Ease::InBounce);
}

void InGameCanvas::OnSupportAdsClick() {
  SupportAdsButton* offer = supportAdsButton.Get();
  if (!offer) return;
  // The troop type and amount are noted before the video, because Init runs on the same offer once
  // it has been watched.
  ingameSupportTroopType = offer->troopType;
  ingameSupportTroopAmount = offer->amount;
  // The video outlasts this call, so the callback holds a reference it can test instead of a bare
  // pointer to a button that may be gone.
  rc::Ref<SupportAdsButton> keep = offer;
  AdOffers::ShowVideoReward(
      ADS_SUPPORT_IN_GAME,
      [keep] {
        CountWatchedAd();
        if (SupportAdsButton* s = keep.Get()) s->Init();
      },
      nullptr);
}

void InGameCanvas::OnBonusDiamondClick(bool isInGame) {
  Show(bonusDiamondButton, false);  // gone as soon as it is asked for, video or not
  // Read at the tap and captured by value, so a change of the model during the video does not
  // alter what is paid.
  const int amount = int(isInGame ? MainModel::bonusDiamondIngame : MainModel::bonusDiamond);
  AdOffers::ShowVideoReward(isInGame ? ADS_BONUS_DIAMOND_IN_GAME : ADS_BONUS_DIAMOND_IAP, [] { CountWatchedAd(); },
                            [amount] { MainModel::BonusCurrency(amount, false); });
}

void InGameCanvas::OnBonusGoldClick(bool) {
  AdOffers::ShowVideoReward(ADS_BONUS_GOLD_IAP, [] { CountWatchedAd(); }, nullptr);
}

void InGameCanvas::OnX2GoldClick() {
  SoundManager::PlaySound("ui_click", false, false);
  AdOffers::ShowVideoReward(ADS_X2_LEVEL_REWARD, [] { CountWatchedAd(); }, nullptr);
}

// ---- switches -------------------------------------------------------------------------------------

void InGameCanvas::SyncSwitches() {
  // The pictures say what the player hears: the sound manager's switches, as stored.
  const bool music = SoundManager::IsMusicOn(), sound = SoundManager::IsSoundOn();
  // Each pair shows exactly one of its pictures, which OnControlSoundClick relies on to tell the
  // current state.
  Show(musicOn, music);
  Show(musicOff, !music);
  Show(soundOn, sound);
  Show(soundOff, !sound);
}

void InGameCanvas::OnControlSoundClick(bool music) {
  rc::GameObject* off = music ? musicOff.Get() : soundOff.Get();
  rc::GameObject* on = music ? musicOn.Get() : soundOn.Get();
  // The tap reverses what the player sees: a visible off picture means turn on. Without that
  // picture the sound manager's own state decides. If musicOff is showing, turnOn is true, the
  // pictures swap and MuteMusic gets false.
  const bool turnOn = off ? off->activeSelf() : !(music ? SoundManager::IsMusicOn() : SoundManager::IsSoundOn());
  Show(off, !turnOn);
  Show(on, turnOn);
  if (music) SoundManager::MuteMusic(!turnOn, true);
  else SoundManager::MuteSound(!turnOn, true);
}

// ---- pause, resume, restart -----------------------------------------------------------------------

bool InGameCanvas::IsPausePanelShown() const {
  rc::GameObject* p = pausePanel.Get();
  // Also true for the quarter second in which the window slides away after a resume, although the
  // battle is already running then.
  return p && p->activeSelf();
}

void InGameCanvas::ShowPausePanel() {
  rc::GameObject* panel = pausePanel.Get();
  // The hold, not the panel's visibility, tells whether the game is paused, so the player can
  // pause again while the window is still leaving.
  if (!panel || pauseHold_.held()) return;
  pauseHold_ = BattlePause::Take("pause panel");
  panel->SetActive(true);
  // Resume switches the cover off and leaves it so; the panel has to block input again each time
  // it opens.
  if (auto* cover = panel->GetComponent<rc::ModalScope>()) cover->SetEnabled(true);
  if (rc::RectTransform* w = pauseWindow.Get()) {
    // Stops the slide-out of a resume just before, which would otherwise pull the same window the
    // other way.
    rc::Tweens::Kill(w);
    w->anchoredPosition.y = kBannerTop;
    rc::UiTweens::AnchorPosY(*w, 0.f, 0.5f).SetEase(rc::Ease::OutQuint).SetRealtime();
  }
  // Comes after the pause hold is taken, so dropping the banner's hold cannot let the battle run
  // for a moment.
  ShowHideLevelBanner("", false);
}

void InGameCanvas::OnResumeButtonClicked() {
  if (!pauseHold_.held()) return;
  resumeCounter += 1;
  // The first two resumes of a battle go straight on; from the third, an interstitial comes first
  // unless ads are removed. The counter starts from zero in Start.
  if (resumeCounter <= 2 || MainModel::removeAds) {
    Resume();
    return;
  }
  // The overlay may be destroyed before the interstitial reports back, so the callback checks the
  // reference first.
  rc::Ref<InGameCanvas> self = this;
  AdOffers::ShowInterstitial(INTERSTITIAL_RESUME, [self] {
    if (InGameCanvas* c = self.Get()) c->Resume();
  });
}

void InGameCanvas::Resume() {
  SoundManager::PlaySound("ui_click", false, false);
  // If this was the last hold, the resumed event can open the survivors' pop-up from within this
  // call.
  pauseHold_.Release();  // the battle runs on while the window slides away
  rc::GameObject* panel = pausePanel.Get();
  rc::RectTransform* w = pauseWindow.Get();
  if (!panel) return;
  // Leaving, it no longer covers: keys reach the battle, or a pop-up that opened as it left.
  if (auto* cover = panel->GetComponent<rc::ModalScope>()) cover->SetEnabled(false);
  // Without a window there is no slide to wait for, so the panel closes at once.
  if (!w) {
    panel->SetActive(false);
    return;
  }
  rc::Tweens::Kill(w);
  // The panel is hidden only when the 0.25 s slide has ended, and stays if a new pause took the
  // hold in the meantime.
  rc::UiTweens::AnchorPosY(*w, kBannerTop, 0.25f).SetRealtime().OnComplete([this] {
    // Paused again meanwhile: the panel stays.
    if (!pauseHold_.held()) Show(pausePanel, false);
  });
}

// Starts the battle again with the keys it began with: entering with 1 and finding 2 more, the
// player goes back to 1. The count is saved before the scene reloads, so the new battle's Start
// takes its snapshot from the restored number. With or without an interstitial, the reload goes
// through DelayRestartLevel.
void InGameCanvas::RestartLevel() {
  SoundManager::PlaySound("ui_click", false, false);
  TrackingManager::RestartLevel(PlayerPrefController::GetLevel());
  // Keys found in this battle are given up.
  MainModel::keyTreasure = keyQuantity;
  MainModel::SaveAllInfor();
  if (MainModel::removeAds) {
    StartRoutine(DelayRestartLevel());
    return;
  }
  rc::Ref<InGameCanvas> self = this;
  AdOffers::ShowInterstitial(ADS_RESTART_LEVEL, [self] {
    if (InGameCanvas* c = self.Get()) c->StartRoutine(c->DelayRestartLevel());
  });
}

rc::Routine InGameCanvas::DelayRestartLevel() {
  // Real time, because the pause panel still holds the battle when its restart button is tapped.
  co_await rc::WaitRealtime(0.2f);
  // A second tap within the delay starts another routine; this check keeps it from asking for the
  // scene twice.
  if (!rc::Scene::IsLoadPending()) rc::Scene::LoadScene(LevelScene::kName);
}
