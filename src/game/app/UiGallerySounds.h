#pragma once
// The gallery's sound board: a button per synthesised sound (the clips the game's boot loaded),
// made on the first frame.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"

class UiGallerySounds : public rc::Component {
  RC_COMPONENT(UiGallerySounds)

 public:
  rc::Ref<rc::ScrollRect> board;

  void Start() override;

 private:
  rc::SubscriptionBag subs_;  // a copy starts empty
};
