/*
 * Opens the four battle panels and connects their named elements to the components that drive
 * them. Build runs the Bind functions in turn, and each records what it made in one BattleHud.
 * BindHud has to come first: it creates the InGameCanvas that the others add their own elements
 * to. Elements are found by name or by a "parent/child" path, so renaming one in a panel means
 * changing it here too.
 */
#include "game/hud/BattleHudBuilder.h"

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panels.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/hud/ArmyOrderUI.h"
#include "game/hud/BattleEndPanel.h"
#include "game/hud/ButtonBuyUI.h"
#include "game/hud/BuyTroopUI.h"
#include "game/hud/InGameCanvas.h"
#include "game/hud/TroopRemainManager.h"
#include "game/hud/TroopRemainUI.h"
#include "game/input/BattleKeyboard.h"
#include "game/progression/BonusCurrencyEff.h"
#include "game/progression/CurrencyCountUp.h"
#include "game/progression/CurrencyEffect.h"
#include "game/progression/SupportAdsButton.h"

using namespace rc;

namespace {

// The fallback applies when the style sheet does not define the name.
Color Palette(const char* name, Color fallback) {
  return Panels::Styles().NamedColor(name).value_or(fallback);
}

// Binds one buy button. Its parts are found by path from the index: index 3 gives the object "Buy
// 3" and the icon "Buy 3/icon".
ButtonBuyUI* BindBuy(Panel& p, int troopIndex) {
  const std::string name = "Buy " + std::to_string(troopIndex);
  GameObject& o = p.FindObject(name);
  // The result is dropped: the call is there to fail, naming the object, when it is not a button.
  p.Find<Button>(name);
  auto* buy = o.AddComponent<ButtonBuyUI>();
  buy->troopType = troopIndex;
  buy->icon = &p.Find<Image>(name + "/icon");
  buy->unitText = &p.Find<Text>(name + "/unitText");
  buy->costText = &p.Find<Text>(name + "/costText");
  buy->outlineSlot = &p.FindObject(name + "/outlineSlot");
  Image& lock = p.Find<Image>(name + "/lock");
  buy->lockPicture = &lock.gameObject();
  // The lock sprite comes from the same child that serves as the lock picture, so the design sets
  // both at once.
  buy->lockSprite = lock.icon;
  // The refund control may be left out of a design; when it is there, it is a button.
  if (p.TryFindObject(name + "/refund")) buy->refundButton = &p.Find<Button>(name + "/refund").gameObject();
  // The normal face and cost colours are taken from the panel as designed, before anything changes
  // them; the locked and unaffordable colours come from the palette.
  buy->faceColor = p.Find<Image>(name).color;
  buy->lockedColor = Palette("locked", RgbHex(0x9A958C));
  buy->costColor = buy->costText->color;
  buy->unaffordableColor = Palette("red-bright", RgbHex(0xFF6B5E));
  return buy;
}

}  // namespace

void BattleHudBuilder::BindHud(Panel& p, BattleHud& hud) {
  hud.panel = &p;
  hud.canvas = p.GetComponent<Canvas>();

  // Created before the other components because the rest of this function, and the later Bind
  // functions through `hud.inGame`, write into it.
  auto* inGame = p.gameObject().AddComponent<InGameCanvas>();
  inGame->coinsText = &p.Find<Text>("coinsText");
  inGame->numberOfTroopText = &p.Find<Text>("numberOfTroopText");
  inGame->coinIcon = &p.Find<Image>("coinIcon");
  inGame->troopCounterIcon = &p.Find<Image>("troopIcon");
  inGame->flashColor = Palette("red", UiTheme::Red);
  hud.inGame = inGame;

  // Meta balances, each counting up to its total after a reward.
  inGame->gold = &p.Find<Button>("gold/tap");
  inGame->diamond = &p.Find<Button>("diamond/tap");
  inGame->goldText = &p.Find<Text>("gold/amount");
  inGame->diamondText = &p.Find<Text>("diamond/amount");
  inGame->goldPlus = &p.FindObject("gold/plus");
  inGame->diamondPlus = &p.FindObject("diamond/plus");
  // Each pair holds a label and the address of the InGameCanvas field that is to receive its
  // counter, so one body sets up both gold and diamond.
  for (auto [label, count] : {std::pair{inGame->goldText.Get(), &inGame->goldCount},
                              std::pair{inGame->diamondText.Get(), &inGame->diamondCount}}) {
    auto* c = label->gameObject().AddComponent<CurrencyCountUp>();
    c->label = label;
    *count = c;
  }
  auto* flight = p.FindObject("currencyEffect").AddComponent<BonusCurrencyEff>();
  flight->lightImage = &p.Find<Image>("currencyEffect/light");
  flight->goldEff = &p.FindObject("currencyEffect/goldEff");
  flight->diamondEff = &p.FindObject("currencyEffect/diamondEff");
  flight->coin = &p.FindObject("currencyEffect/coinPiece");
  flight->diamond = &p.FindObject("currencyEffect/diamondPiece");
  // The end points are the icons of the balance boxes themselves, not stored coordinates, so they
  // follow the design when an icon is moved.
  flight->goldEndPos = &p.Find<RectTransform>("gold/icon");
  flight->diamondEndPos = &p.Find<RectTransform>("diamond/icon");
  inGame->bonusCurrencyObject = flight;
  auto* pop = p.FindObject("rewardPop").AddComponent<CurrencyEffect>();
  pop->valueText = &p.Find<Text>("rewardPop/valueText");
  pop->coinEff = &p.FindObject("rewardPop/coinSparkles");
  pop->diamondEff = &p.FindObject("rewardPop/diamondSparkles");
  pop->goldEff = &p.FindObject("rewardPop/goldSparkles");

  // Treasure keys.
  for (GameObject* slot : p.FindAll("keySlot")) {
    auto* img = slot->GetComponent<Image>();
    if (!img) p.Find<Image>("keyRow/keySlot");  // names the slot without a picture
    inGame->treasureKeys.emplace_back(img);
  }
  // Exactly three are required: a fourth slot is refused just as a missing one is.
  if (inGame->treasureKeys.size() != 3)
    throw AssetError(p.file, "keySlot", "the key row needs 3 slots named 'keySlot', the file has " +
                                            std::to_string(inGame->treasureKeys.size()));
  inGame->keyHeldPicture = &p.Find<Image>("keyHeld");
  inGame->keyEmptyPicture = &p.Find<Image>("keyEmpty");
  inGame->flyingKey = &p.FindObject("flyingKey");

  // The banner, the notice, the offers, pause and the switches.
  inGame->levelBanner = &p.Find<Image>("levelBanner");
  inGame->levelText = &p.Find<Text>("levelText");
  inGame->noAdsNotice = &p.Find<RectTransform>("noAdsNotice");
  inGame->bonusDiamondButton = &p.Find<Button>("bonusDiamondButton");
  inGame->bonusDiamondText = &p.Find<Text>("bonusDiamondText");
  auto* support = p.FindObject("supportAdsButton").AddComponent<SupportAdsButton>();
  // Called only for its check that the object is a button, as in BindBuy.
  p.Find<Button>("supportAdsButton");
  // The support icon and amount are looked up by names of their own, not by a path under the
  // button.
  support->icon = &p.Find<Image>("supportIcon");
  support->amountText = &p.Find<Text>("supportAmount");
  inGame->supportAdsButton = support;
  inGame->helpfulItemButton = &p.FindObject("helpfulItemButton");
  inGame->pauseButton = &p.Find<Button>("pauseButton");
  inGame->musicControlButton = &p.Find<Button>("musicControlButton");
  inGame->soundControlButton = &p.Find<Button>("soundControlButton");
  inGame->musicOff = &p.FindObject("musicControlButton/off");
  inGame->musicOn = &p.FindObject("musicControlButton/on");
  inGame->soundOff = &p.FindObject("soundControlButton/off");
  inGame->soundOn = &p.FindObject("soundControlButton/on");

  auto* row = p.FindObject("BuyTroopUI").AddComponent<BuyTroopUI>();
  // The loop index is at once the number in the panel name, the `troopType` of the button and its
  // place in `hud.buy`.
  for (int i = 0; i < 6; ++i) hud.buy[size_t(i)] = BindBuy(p, i);
  // These lines fix which troop each index means: "Buy 0" is the sword and "Buy 3" the miner.
  // Changing the order here without changing the panel and the troop indices would put a troop's
  // button under another's name.
  row->sword = hud.buy[0];
  row->wizard = hud.buy[1];
  row->spear = hud.buy[2];
  row->miner = hud.buy[3];
  row->archer = hud.buy[4];
  row->giant = hud.buy[5];
  row->outlineImage = &p.Find<Image>("outlineImage");
  hud.row = row;

  hud.defend = &p.Find<Button>("defendButton");
  hud.attack = &p.Find<Button>("attackButton");
  hud.back = &p.Find<Button>("goHomeButton");
  // IconOf returns null for a missing icon and ArmyOrderUI would then silently skip the dimming,
  // so the lack is reported here instead.
  for (Button* b : {hud.defend, hud.attack, hud.back})
    if (!ArmyOrderUI::IconOf(b)) p.Find<Image>(b->gameObject().name + "/icon");  // names the missing icon
  // `playerController` is left unset; ArmyOrderUI looks it up in Start.
  auto* orders = p.FindObject("Orders").AddComponent<ArmyOrderUI>();
  orders->defendButton = hud.defend;
  orders->attackButton = hud.attack;
  orders->goHomeButton = hud.back;
  hud.orders = orders;
}

// The component goes on `host`, not on the end panel. Build passes the battle panel, which it
// leaves active, while the end panel is switched off.
void BattleHudBuilder::BindEnd(Panel& p, GameObject& host, BattleHud& hud) {
  hud.endPanel = &p;
  auto* end = host.AddComponent<BattleEndPanel>();
  end->panel = &p.gameObject();
  end->caption = &p.Find<Text>("caption");
  end->continueButton = &p.Find<Button>("continueButton");
  hud.end = end;
  Button& x2 = p.Find<Button>("x2RewardButton");
  end->x2RewardOffer = &x2.gameObject();
  // The button is shared: BattleEndPanel shows and hides its object, while InGameCanvas receives
  // the button itself.
  if (hud.inGame) hud.inGame->x2RewardButton = &x2;
}

void BattleHudBuilder::BindPause(Panel& p, BattleHud& hud) {
  hud.pausePanel = &p;
  // All three are looked up before `hud.inGame` is tested, so an incomplete pause panel is
  // reported even when there is no canvas to connect.
  Button& resume = p.Find<Button>("resume");
  Button& restart = p.Find<Button>("restart");
  RectTransform& window = p.Find<RectTransform>("window");
  if (InGameCanvas* c = hud.inGame) {
    c->pausePanel = &p.gameObject();
    c->pauseWindow = &window;
    c->resumeButton = &resume;
    c->restartButton = &restart;
  }
}

void BattleHudBuilder::BindRemainPopup(Panel& p, BattleHud& hud) {
  hud.remainPopup = &p;
  auto* manager = p.gameObject().AddComponent<TroopRemainManager>();
  // The position in this list is the index in `troopRemainUIs`, and it differs from the buy row: 0
  // is the miner here but the sword there. An index from one must not be used in the other.
  static const char* kViews[6] = {"remain-Miner", "remain-Sword", "remain-Archer", "remain-Spear", "remain-Wizard", "remain-Giant"};
  for (size_t i = 0; i < 6; ++i) {
    GameObject& view = p.FindObject(kViews[i]);
    auto* ui = view.AddComponent<TroopRemainUI>();
    // The amount is found under its own view, for example "remain-Miner/amount-text".
    ui->amountText = &p.Find<Text>(std::string(kViews[i]) + "/amount-text");
    manager->troopRemainUIs[i] = ui;
  }
  manager->list = &p.Find<ScrollRect>("list");
  manager->leftBorderPoint = &p.Find<RectTransform>("leftBorderPoint");
  manager->rightBorderPoint = &p.Find<RectTransform>("rightBorderPoint");
  manager->closeButton = &p.Find<Button>("closeButton");
  // InGameCanvas gets the whole popup object, while the manager added above holds its inner parts.
  if (hud.inGame) hud.inGame->popupRemainTroop = &p.gameObject();
}

// Returns a BattleHud with nothing bound when the panel folder is absent, so callers have to allow
// for a battle without an interface.
BattleHud BattleHudBuilder::Build() {
  BattleHud hud;
  std::error_code ec;
  // The overload taking an error code does not throw on a file system error; such an error counts
  // as an absent folder.
  if (!std::filesystem::is_directory(Assets::PathOf(PanelDefinition::kFolder), ec)) {
    Log::WarnOnce("no-ui", "no interface panels in " + Assets::PathOf(PanelDefinition::kFolder).string() +
                               "; the battle runs without its interface");
    return hud;
  }
  Panel& panel = Panels::Open(kPanel);
  // Must precede the other three: with `hud.inGame` still null they would skip their links to the
  // canvas without any error.
  BindHud(panel, hud);
  Panel& end = Panels::Open(kEndPanel);
  BindEnd(end, panel.gameObject(), hud);
  end.gameObject().SetActive(false);  // until the battle ends
  Panel& pause = Panels::Open(kPausePanel);
  BindPause(pause, hud);
  // Hidden only after binding, like the end panel above and the popup below.
  pause.gameObject().SetActive(false);
  Panel& remain = Panels::Open(kRemainPopup);
  BindRemainPopup(remain, hud);
  remain.gameObject().SetActive(false);
  // Placed on the battle panel, the one panel of the four that is not switched off here.
  hud.keyboard = panel.gameObject().AddComponent<BattleKeyboard>();
  return hud;
}
