#pragma once
// The gallery's sound board: a button per synthesised sound, made on the first frame (when the
// platform is known). Opens the audio output itself when nothing has yet, and closes it again
// when the gallery goes.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"

class UiGallerySounds : public rc::Component {
  RC_COMPONENT(UiGallerySounds)

 public:
  rc::Ref<rc::ScrollRect> board;

  void Start() override;
  void OnDestroy() override;

 private:
  rc::SubscriptionBag subs_;  // a copy starts empty
  bool openedAudio_ = false;
};
