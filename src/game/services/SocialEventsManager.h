#pragma once
// Tells the social platform that the app is active: once when created (initialising the
// platform first when it is not ready yet), again whenever the game asks after a return to the
// foreground. Long-lived: it survives scene changes.
#include "engine/core/Component.h"

class SocialEventsManager : public rc::Component {
  RC_COMPONENT(SocialEventsManager)

 public:
  void Awake() override;
  /// Reports activation, initialising the platform first when needed.
  void Activate();
  /// The social platform's "COMPLETE_LEVEL_<level>".
  static void TrackingCompleteLevel(int level);
};
