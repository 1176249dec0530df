#pragma once
// Builds the battle's interface: the gold and troop counters at the top left, the row of six
// purchase buttons at the bottom left, the three order buttons at the bottom right, and the
// end-of-battle panel; binds the keyboard shortcuts (1 to 6 buy, D, A, B order, Enter continues).
#include <array>

namespace rc {
class Button;
class Canvas;
}  // namespace rc
class ArmyOrderUI;
class BattleEndPanel;
class BattleKeyboard;
class ButtonBuyUI;
class BuyTroopUI;
class InGameCanvas;

struct BattleHud {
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
  /// Builds the interface into the current scene (call while building the battle scene, or in
  /// a test after the armies exist). The objects belong to the scene.
  static BattleHud Build();

  // Layout of the 1920 x 1080 reference screen (canvas units), shared with tests and scripts.
  static constexpr float kMargin = 22.f;
  static constexpr float kBuyWidth = 160.f, kBuyHeight = 172.f, kBuyGap = 12.f;
  static constexpr float kOrderSize = 144.f, kOrderGap = 16.f;
  /// Centre of purchase button `troopIndex` and of order button 0 Defence, 1 Attack, 2 Back,
  /// on a 16:9 screen (the reference layout); also where the refund control of a button sits.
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
