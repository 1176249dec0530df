#pragma once
// Builds the battle's interface from its panel files (assets/ui/battle-hud.json, battle-end.json,
// pause.json and popup-remain-troops.json) and binds the battle's behaviour to their elements by
// name: the counters and balances, the six purchase buttons, the three orders, the offers, the
// switches, the banner, the pause panel, the pop-ups and the end-of-battle panel. The keys (1 to
// 6 buy, D, A, B order, P pause, M and S the switches, Enter or Space continue, Escape closes the
// top pop-up) are part of the files.
#include <array>

namespace rc {
class Button;
class Canvas;
class GameObject;
class Panel;
}  // namespace rc
class ArmyOrderUI;
class BattleEndPanel;
class BattleKeyboard;
class ButtonBuyUI;
class BuyTroopUI;
class InGameCanvas;

struct BattleHud {
  rc::Panel* panel = nullptr;         ///< the overlay (battle-hud)
  rc::Panel* endPanel = nullptr;      ///< the end-of-battle panel (battle-end)
  rc::Panel* pausePanel = nullptr;    ///< pause
  rc::Panel* remainPopup = nullptr;   ///< the survivors of the last zombie day (popup-remain-troops)
  rc::Canvas* canvas = nullptr;
  InGameCanvas* inGame = nullptr;
  BuyTroopUI* row = nullptr;
  /// By troop index.
  std::array<ButtonBuyUI*, 6> buy{};
  ArmyOrderUI* orders = nullptr;
  rc::Button* defend = nullptr;
  rc::Button* attack = nullptr;
  rc::Button* back = nullptr;
  BattleEndPanel* end = nullptr;
  BattleKeyboard* keyboard = nullptr;
};

class BattleHudBuilder {
 public:
  static constexpr const char* kPanel = "battle-hud";
  static constexpr const char* kEndPanel = "battle-end";
  static constexpr const char* kPausePanel = "pause";
  static constexpr const char* kRemainPopup = "popup-remain-troops";

  /// Builds the interface into the current scene (call while building the battle scene, or in
  /// a test after the armies exist). The objects belong to the scene. Without any panel files
  /// (an asset folder that leaves out ui/) the battle runs without an interface; a panel file
  /// that is broken, or lacks a name bound here, throws rc::AssetError.
  static BattleHud Build();

  /// The binding steps, also run by --check-assets on each file: every element the battle
  /// drives is found by name (rc::AssetError naming the file and the name when one is missing)
  /// and given its behaviour.
  static void BindHud(rc::Panel& panel, BattleHud& hud);
  /// `host` carries the end panel's behaviour (it must stay active while the panel is hidden).
  static void BindEnd(rc::Panel& panel, rc::GameObject& host, BattleHud& hud);
  static void BindPause(rc::Panel& panel, BattleHud& hud);
  static void BindRemainPopup(rc::Panel& panel, BattleHud& hud);

  // The reference layout of the 1920 x 1080 screen (canvas units) as battle-hud.json places it,
  // for scripts and tests that tap the buttons; a test keeps the two in step.
  static constexpr float kMargin = 22.f;
  static constexpr float kBuyWidth = 160.f, kBuyHeight = 172.f, kBuyGap = 12.f;
  static constexpr float kOrderSize = 144.f, kOrderGap = 16.f;
  /// Centre of purchase button `troopIndex` and of order button 0 Defence, 1 Attack, 2 Back,
  /// on a 16:9 screen; also where the refund control of a button sits.
  static constexpr float BuyCenterX(int troopIndex) {
    return kMargin + kBuyWidth * 0.5f + float(troopIndex) * (kBuyWidth + kBuyGap);
  }
  static constexpr float BuyCenterY() { return kMargin + kBuyHeight * 0.5f; }
  static constexpr float RefundCenterY() { return kMargin + kBuyHeight + 16.f + 26.f; }
  static constexpr float OrderCenterX(int order) {
    return 1920.f - kMargin - kOrderSize * 0.5f - float(2 - order) * (kOrderSize + kOrderGap);
  }
  static constexpr float OrderCenterY() { return kMargin + kOrderSize * 0.5f; }
};
