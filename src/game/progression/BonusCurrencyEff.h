#pragma once
// The flight of a reward: coins (or diamonds) burst out where the reward appears and fly one
// after another to their counter, under a pulsing glow. Runs in real time, so it plays over a
// paused battle, each time its object is shown; it hides itself when the last piece has arrived.
//
// Positions are canvas units of the overlay (the object is a full-canvas layer).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace rc {
class GameObject;
class Image;
class RectTransform;
}  // namespace rc

class BonusCurrencyEff : public rc::Component {
  RC_COMPONENT(BonusCurrencyEff)

 public:
  int numberOfCoins = 10;
  /// A glow behind the burst that pulses while the pieces fly.
  rc::Ref<rc::Image> lightImage;
  /// Shown for a gold or a diamond reward.
  rc::Ref<rc::GameObject> goldEff, diamondEff;
  /// The pieces' templates (kept hidden) and where each kind flies.
  rc::Ref<rc::GameObject> coin, diamond;
  rc::Ref<rc::RectTransform> goldEndPos, diamondEndPos;
  /// Gold when set, diamonds otherwise.
  bool goldBonus = true;
  /// Where the burst starts and ends, canvas units (set before showing; the end comes from the
  /// counter of its kind when that is set).
  rc::Vector2 startPos{960.f, 540.f};
  rc::Vector2 endPos{};

  /// Shows the effect for a reward of `gold` (or diamonds) appearing at `from`.
  void Play(bool gold, rc::Vector2 from);
  int piecesInFlight() const { return inFlight_; }

  void OnEnable() override;

 private:
  rc::Routine Rain();
  void Fly(rc::GameObject& piece, rc::Vector2 to);
  int inFlight_ = 0;
  uint64_t pulse_ = 0;
};
