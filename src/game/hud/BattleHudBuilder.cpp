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
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/hud/ArmyOrderUI.h"
#include "game/hud/BattleEndPanel.h"
#include "game/hud/ButtonBuyUI.h"
#include "game/hud/BuyTroopUI.h"
#include "game/hud/InGameCanvas.h"
#include "game/input/BattleKeyboard.h"

using namespace rc;

namespace {

Color Palette(const char* name, Color fallback) {
  return Panels::Styles().NamedColor(name).value_or(fallback);
}

ButtonBuyUI* BindBuy(Panel& p, int troopIndex) {
  const std::string name = "Buy " + std::to_string(troopIndex);
  GameObject& o = p.FindObject(name);
  p.Find<Button>(name);
  auto* buy = o.AddComponent<ButtonBuyUI>();
  buy->troopType = troopIndex;
  buy->icon = &p.Find<Image>(name + "/icon");
  buy->unitText = &p.Find<Text>(name + "/unitText");
  buy->costText = &p.Find<Text>(name + "/costText");
  buy->outlineSlot = &p.FindObject(name + "/outlineSlot");
  Image& lock = p.Find<Image>(name + "/lock");
  buy->lockPicture = &lock.gameObject();
  buy->lockSprite = lock.icon;
  // The refund control may be left out of a design; when it is there, it is a button.
  if (p.TryFindObject(name + "/refund")) buy->refundButton = &p.Find<Button>(name + "/refund").gameObject();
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

  auto* inGame = p.gameObject().AddComponent<InGameCanvas>();
  inGame->coinsText = &p.Find<Text>("coinsText");
  inGame->numberOfTroopText = &p.Find<Text>("numberOfTroopText");
  inGame->coinIcon = &p.Find<Image>("coinIcon");
  inGame->troopCounterIcon = &p.Find<Image>("troopIcon");
  inGame->flashColor = Palette("red", UiTheme::Red);
  hud.inGame = inGame;

  auto* row = p.FindObject("BuyTroopUI").AddComponent<BuyTroopUI>();
  for (int i = 0; i < 6; ++i) hud.buy[size_t(i)] = BindBuy(p, i);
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
  for (Button* b : {hud.defend, hud.attack, hud.back})
    if (!ArmyOrderUI::IconOf(b)) p.Find<Image>(b->gameObject().name + "/icon");  // names the missing icon
  auto* orders = p.FindObject("Orders").AddComponent<ArmyOrderUI>();
  orders->defendButton = hud.defend;
  orders->attackButton = hud.attack;
  orders->goHomeButton = hud.back;
  hud.orders = orders;
}

void BattleHudBuilder::BindEnd(Panel& p, GameObject& host, BattleHud& hud) {
  hud.endPanel = &p;
  auto* end = host.AddComponent<BattleEndPanel>();
  end->panel = &p.gameObject();
  end->caption = &p.Find<Text>("caption");
  end->continueButton = &p.Find<Button>("continueButton");
  hud.end = end;
}

BattleHud BattleHudBuilder::Build() {
  BattleHud hud;
  std::error_code ec;
  if (!std::filesystem::is_directory(Assets::PathOf(PanelDefinition::kFolder), ec)) {
    Log::WarnOnce("no-ui", "no interface panels in " + Assets::PathOf(PanelDefinition::kFolder).string() +
                               "; the battle runs without its interface");
    return hud;
  }
  Panel& panel = Panels::Open(kPanel);
  BindHud(panel, hud);
  Panel& end = Panels::Open(kEndPanel);
  BindEnd(end, panel.gameObject(), hud);
  end.gameObject().SetActive(false);  // until the battle ends
  hud.keyboard = panel.gameObject().AddComponent<BattleKeyboard>();
  return hud;
}
