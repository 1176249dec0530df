#pragma once
// What every full-screen house ad shares: its panel's layer shown and hidden, the game held
// (AdScreenHold) for exactly as long as it is up, and a close button that may wait a moment
// before it takes the place of a countdown. The screens add what they show and what closing means.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

class HouseAdScreen : public rc::Component {
 public:
  bool IsOpen() const;
  /// The close button is there to press.
  bool CanClose() const;
  rc::Button* closeButton() const { return close_.Get(); }

  /// Shows the close button once its wait is over; screens that override it call it first.
  void Update() override;
  /// Gone while up (the run ends): the game must not stay held.
  void OnDestroy() override;

 protected:
  /// The panel's root (this component's object), its close button and the countdown shown in
  /// the button's place while it waits (may be null).
  void Attach(rc::GameObject* layer, rc::Button* close, rc::GameObject* countdown);
  /// Shows the screen and holds the game; the close button appears after `closeDelay` real seconds.
  void ShowScreen(float closeDelay);
  /// Hides the screen and lets the game go. False when it was not open.
  bool HideScreen();
  /// Seconds until the close button appears (0 once it is there).
  double CloseWaitLeft() const;
  float closeDelay() const { return closeDelay_; }

 private:
  rc::Ref<rc::GameObject> layer_, countdown_;
  rc::Ref<rc::Button> close_;
  float closeDelay_ = 0.f;
  double openedAt_ = 0.0;
};
