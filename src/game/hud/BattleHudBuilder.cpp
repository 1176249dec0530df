#include "game/hud/BattleHudBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/hud/ArmyOrderUI.h"
#include "game/hud/BattleEndPanel.h"
#include "game/hud/ButtonBuyUI.h"
#include "game/hud/BuyTroopUI.h"
#include "game/hud/HudIcons.h"
#include "game/hud/InGameCanvas.h"
#include "game/input/BattleKeyboard.h"

using namespace rc;

namespace {

constexpr Color kButtonFace = UiTheme::Parchment;
constexpr Color kLockedFace = RgbHex(0x9A958C);
constexpr Color kCostStrip = UiTheme::Wood;
constexpr Color kHintFace = RgbHex(0x2E3A4A, 0.85f);
constexpr Color kDefenceFace = RgbHex(0x3A7BD5);
constexpr Color kAttackFace = RgbHex(0xD23C3C);
constexpr Color kBackFace = RgbHex(0xE0A526);

RectTransform* RT(Component* c) { return c->GetComponent<RectTransform>(); }

// A small dark disc with the key that presses the button, in its top-left corner.
void KeyHint(GameObject* button, const char* key) {
  Image* disc = UiBuilder::CreateImage("key", button, kHintFace, ImageShape::Circle);
  disc->raycastTarget = false;
  RT(disc)->Place({0.f, 1.f}, {10.f, -10.f}, {40.f, 40.f}, {0.f, 1.f});
  Text* t = UiBuilder::CreateText("label", &disc->gameObject(), key, 26.f, UiTheme::TextLight, FontFace::Display);
  (void)t;
}

Text* Outlined(Text* t, Color outline, float width = UiTheme::TextOutline) {
  t->outlineWidth = width;
  t->outlineColor = outline;
  return t;
}

void BuildCounters(GameObject* canvas, BattleHud& hud) {
  auto* inGame = canvas->AddComponent<InGameCanvas>();
  hud.inGame = inGame;

  // Top centre: the statues stand near the screen's sides whenever the view is at a field end.
  Image* coins = UiBuilder::CreatePanel("Coins", canvas, UiTheme::Slate);
  RT(coins)->Place({0.5f, 1.f}, {-12.f, -BattleHudBuilder::kMargin}, {300.f, 84.f}, {1.f, 1.f});
  Image* coinIcon = UiBuilder::CreateIcon("coinIcon", &coins->gameObject(), HudIcons::kCoins, UiTheme::Gold);
  RT(coinIcon)->Place({0.f, 0.5f}, {16.f, 0.f}, {64.f, 64.f}, {0.f, 0.5f});
  Text* coinsText = UiBuilder::CreateText("coinsText", &coins->gameObject(), "0", 54.f, UiTheme::Gold,
                                          FontFace::Display, TextAnchor::MiddleLeft);
  Outlined(coinsText, UiTheme::GoldOutline, 4.f);
  RT(coinsText)->Stretch(96.f, 0.f, 16.f, 0.f);

  Image* troops = UiBuilder::CreatePanel("Troops", canvas, UiTheme::Slate);
  RT(troops)->Place({0.5f, 1.f}, {12.f, -BattleHudBuilder::kMargin}, {260.f, 84.f}, {0.f, 1.f});
  Image* troopIcon = UiBuilder::CreateIcon("troopIcon", &troops->gameObject(), HudIcons::kTroopCounter, UiTheme::TextLight);
  RT(troopIcon)->Place({0.f, 0.5f}, {16.f, 0.f}, {60.f, 60.f}, {0.f, 0.5f});
  Text* troopText = UiBuilder::CreateText("numberOfTroopText", &troops->gameObject(), "0/50", 48.f,
                                          UiTheme::TextLight, FontFace::Display, TextAnchor::MiddleLeft);
  Outlined(troopText, UiTheme::Ink);
  RT(troopText)->Stretch(90.f, 0.f, 12.f, 0.f);

  inGame->coinsText = coinsText;
  inGame->numberOfTroopText = troopText;
  inGame->coinIcon = coinIcon;
  inGame->troopCounterIcon = troopIcon;
}

ButtonBuyUI* BuildBuyButton(GameObject* row, int troopIndex) {
  static const char* kKeys[6] = {"1", "2", "3", "4", "5", "6"};
  Image* face = UiBuilder::CreateImage("Buy " + std::to_string(troopIndex), row, kButtonFace, ImageShape::RoundedRect);
  face->style = ImageStyle::Chunky;
  face->cornerRadius = UiTheme::ButtonRadius;
  GameObject* o = &face->gameObject();
  RT(face)->Place({0.f, 0.f}, {float(troopIndex) * (BattleHudBuilder::kBuyWidth + BattleHudBuilder::kBuyGap), 0.f},
                  {BattleHudBuilder::kBuyWidth, BattleHudBuilder::kBuyHeight}, {0.f, 0.f});
  o->AddComponent<Button>();
  auto* buy = o->AddComponent<ButtonBuyUI>();
  buy->troopType = troopIndex;
  buy->faceColor = kButtonFace;
  buy->lockedColor = kLockedFace;
  buy->costColor = UiTheme::Gold;
  buy->unaffordableColor = RgbHex(0xFF6B5E);

  // First child: the training outline is placed here, beneath everything else of the button.
  RectTransform* slot = UiBuilder::CreateElement("outlineSlot", o);
  slot->Stretch(5.f, 5.f, 5.f, 5.f);
  buy->outlineSlot = &slot->gameObject();

  Image* icon = UiBuilder::CreateIcon("icon", o, HudIcons::Troop(troopIndex), UiTheme::Ink);
  RT(icon)->Place({0.5f, 0.f}, {0.f, 60.f}, {96.f, 96.f}, {0.5f, 0.f});
  buy->icon = icon;

  Image* strip = UiBuilder::CreateImage("cost", o, kCostStrip, ImageShape::RoundedRect);
  strip->cornerRadius = 14.f;
  strip->raycastTarget = false;
  RT(strip)->Place({0.5f, 0.f}, {0.f, 10.f}, {BattleHudBuilder::kBuyWidth - 20.f, 46.f}, {0.5f, 0.f});
  Image* coin = UiBuilder::CreateIcon("coin", &strip->gameObject(), HudIcons::kCoins, UiTheme::Gold);
  RT(coin)->Place({0.f, 0.5f}, {8.f, 0.f}, {36.f, 36.f}, {0.f, 0.5f});
  Text* cost = UiBuilder::CreateText("costText", &strip->gameObject(), "0", 36.f, UiTheme::Gold, FontFace::Display);
  Outlined(cost, UiTheme::Ink, 2.5f);
  RT(cost)->Stretch(40.f, 0.f, 6.f, 0.f);
  buy->costText = cost;

  KeyHint(o, kKeys[troopIndex]);

  Image* badge = UiBuilder::CreateImage("badge", o, UiTheme::Red, ImageShape::Circle);
  badge->style = ImageStyle::Chunky;
  badge->raycastTarget = false;
  RT(badge)->Place({1.f, 1.f}, {14.f, 14.f}, {58.f, 58.f}, {1.f, 1.f});
  Text* count = UiBuilder::CreateText("unitText", &badge->gameObject(), "0", 34.f, UiTheme::TextLight, FontFace::Display);
  Outlined(count, UiTheme::Ink, 2.5f);
  buy->unitText = count;
  badge->gameObject().SetActive(false);

  Image* refund = UiBuilder::CreateImage("refund", o, UiTheme::Red, ImageShape::RoundedRect);
  refund->style = ImageStyle::Chunky;
  refund->cornerRadius = 14.f;
  RT(refund)->Place({0.5f, 1.f}, {0.f, 16.f}, {92.f, 52.f}, {0.5f, 0.f});
  refund->gameObject().AddComponent<Button>();
  Image* undo = UiBuilder::CreateIcon("icon", &refund->gameObject(), HudIcons::kRefund, UiTheme::TextLight);
  RT(undo)->Stretch(24.f, 6.f, 24.f, 6.f);
  buy->refundButton = &refund->gameObject();
  refund->gameObject().SetActive(false);

  Image* lock = UiBuilder::CreateIcon("lock", o, HudIcons::kLock, UiTheme::Ink.WithAlpha(0.8f));
  RT(lock)->Place({0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}, {0.5f, 0.5f});
  buy->lockSprite = HudIcons::kLock;
  buy->lockPicture = &lock->gameObject();
  lock->gameObject().SetActive(false);
  return buy;
}

void BuildRow(GameObject* canvas, BattleHud& hud) {
  const float width = 6.f * BattleHudBuilder::kBuyWidth + 5.f * BattleHudBuilder::kBuyGap;
  RectTransform* rowRt = UiBuilder::CreateElement("BuyTroopUI", canvas);
  rowRt->Place({0.f, 0.f}, {BattleHudBuilder::kMargin, BattleHudBuilder::kMargin}, {width, BattleHudBuilder::kBuyHeight},
               {0.f, 0.f});
  GameObject* row = &rowRt->gameObject();
  auto* ui = row->AddComponent<BuyTroopUI>();
  for (int i = 0; i < 6; ++i) hud.buy[size_t(i)] = BuildBuyButton(row, i);
  ui->sword = hud.buy[0];
  ui->wizard = hud.buy[1];
  ui->spear = hud.buy[2];
  ui->miner = hud.buy[3];
  ui->archer = hud.buy[4];
  ui->giant = hud.buy[5];

  // The training outline: a dark pie that drains clockwise from the top as the troop trains.
  Image* outline = UiBuilder::CreateImage("outlineImage", canvas, RgbHex(0x1B140C, 0.42f), ImageShape::RoundedRect);
  outline->cornerRadius = UiTheme::ButtonRadius - 4.f;
  outline->fillMethod = FillMethod::Radial360;
  outline->fillOrigin = FillOrigin::Top;
  outline->fillClockwise = true;
  outline->raycastTarget = false;
  ui->outlineImage = outline;
  hud.row = ui;
}

Button* BuildOrder(GameObject* parent, const char* name, int index, Color face, const char* icon, const char* word,
                   const char* key) {
  Image* img = UiBuilder::CreateImage(name, parent, face, ImageShape::RoundedRect);
  img->style = ImageStyle::Chunky;
  img->cornerRadius = 26.f;
  RT(img)->Place({1.f, 0.f},
                 {-(float(2 - index) * (BattleHudBuilder::kOrderSize + BattleHudBuilder::kOrderGap)), 0.f},
                 {BattleHudBuilder::kOrderSize, BattleHudBuilder::kOrderSize}, {1.f, 0.f});
  Button* b = img->gameObject().AddComponent<Button>();
  Image* glyph = UiBuilder::CreateIcon("icon", &img->gameObject(), icon, UiTheme::TextLight);
  RT(glyph)->Place({0.5f, 1.f}, {0.f, -12.f}, {80.f, 80.f}, {0.5f, 1.f});
  Text* label = UiBuilder::CreateText("label", &img->gameObject(), word, 26.f, UiTheme::TextLight, FontFace::Display);
  Outlined(label, UiTheme::Ink, 2.5f);
  RT(label)->Place({0.5f, 0.f}, {0.f, 10.f}, {BattleHudBuilder::kOrderSize, 36.f}, {0.5f, 0.f});
  KeyHint(&img->gameObject(), key);
  return b;
}

void BuildOrders(GameObject* canvas, BattleHud& hud) {
  const float width = 3.f * BattleHudBuilder::kOrderSize + 2.f * BattleHudBuilder::kOrderGap;
  RectTransform* group = UiBuilder::CreateElement("Orders", canvas);
  group->Place({1.f, 0.f}, {-BattleHudBuilder::kMargin, BattleHudBuilder::kMargin}, {width, BattleHudBuilder::kOrderSize},
               {1.f, 0.f});
  GameObject* g = &group->gameObject();
  hud.defend = BuildOrder(g, "defendButton", 0, kDefenceFace, HudIcons::kDefence, "DEFEND", "D");
  hud.attack = BuildOrder(g, "attackButton", 1, kAttackFace, HudIcons::kAttack, "ATTACK", "A");
  hud.back = BuildOrder(g, "goHomeButton", 2, kBackFace, HudIcons::kBack, "RETREAT", "B");
  auto* orders = g->AddComponent<ArmyOrderUI>();
  orders->defendButton = hud.defend;
  orders->attackButton = hud.attack;
  orders->goHomeButton = hud.back;
  hud.orders = orders;
}

void BuildEndPanel(BattleHud& hud) {
  // A canvas of its own above the battle interface, so nothing under it takes a tap.
  Canvas* canvas = UiBuilder::CreateCanvas("End", 50);
  GameObject* root = &canvas->gameObject();
  auto* end = root->AddComponent<BattleEndPanel>();
  Image* dim = UiBuilder::CreateImage("panel", root, UiTheme::Dim);
  RT(dim)->Stretch();
  GameObject* panelObj = &dim->gameObject();
  Image* board = UiBuilder::CreatePanel("board", panelObj, UiTheme::Parchment);
  RT(board)->Place({0.5f, 0.5f}, {0.f, 20.f}, {760.f, 440.f}, {0.5f, 0.5f});
  Text* caption = UiBuilder::CreateText("caption", &board->gameObject(), BattleEndPanel::kVictory, 120.f, UiTheme::Gold,
                                        FontFace::Display);
  Outlined(caption, UiTheme::GoldOutline, 6.f);
  RT(caption)->Place({0.5f, 1.f}, {0.f, -40.f}, {700.f, 150.f}, {0.5f, 1.f});
  Button* next = UiBuilder::CreateButton("continueButton", &board->gameObject(), "CONTINUE", UiTheme::Green);
  RT(next)->Place({0.5f, 0.f}, {0.f, 56.f}, {360.f, 112.f}, {0.5f, 0.f});
  end->panel = panelObj;
  end->caption = caption;
  end->continueButton = next;
  hud.end = end;
}

}  // namespace

BattleHud BattleHudBuilder::Build() {
  BattleHud hud;
  hud.canvas = UiBuilder::CreateCanvas("InGameCanvas", 10);
  GameObject* canvas = &hud.canvas->gameObject();
  BuildCounters(canvas, hud);
  BuildRow(canvas, hud);
  BuildOrders(canvas, hud);
  BuildEndPanel(hud);

  auto* keys = canvas->AddComponent<BattleKeyboard>();
  static const char* kBuyKeys[6] = {"1", "2", "3", "4", "5", "6"};
  for (int i = 0; i < 6; ++i) keys->Bind(kBuyKeys[i], hud.buy[size_t(i)]->GetComponent<Button>());
  keys->Bind("D", hud.defend);
  keys->Bind("A", hud.attack);
  keys->Bind("B", hud.back);
  keys->Bind("Return", hud.end->continueButton.Get());
  keys->Bind("Space", hud.end->continueButton.Get());
  hud.keyboard = keys;
  return hud;
}
