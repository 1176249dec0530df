#pragma once
// The floating "+N" gold labels: a miner's hand-in flying from the miner to the border and
// fading over 2 s, and a statue's income rising and drifting over it. Drawn above the units.
#include "engine/render/Drawable.h"

class Miner;
class Statue;

class GoldTextView : public rc::Drawable {
  RC_COMPONENT(GoldTextView)

 public:
  /// Seconds a label lives.
  static constexpr float kLife = 2.f;
  /// Height of a statue's label above its feet, world units.
  float statueHeight = 3.3f;

  GoldTextView() { sortingOrder = 1010; }
  void Awake() override;
  void LateUpdate() override { sortingOrder = 1010; }
  void Draw(rc::DrawList& list) override;

 private:
  void Label(rc::DrawList& list, rc::Vector2 at, int amount, float age);
  Miner* miner_ = nullptr;    // on this object, or null
  Statue* statue_ = nullptr;  // on this object, or null
};
