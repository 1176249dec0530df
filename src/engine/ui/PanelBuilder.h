#pragma once
// The one builder of panels: turns a checked panel file (PanelDefinition) into interface objects.
// Code then binds behaviour by name through the Panel on the root (Panel::Find).
#include "engine/core/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelDefinition.h"

namespace rc {

struct PanelOptions {
  /// Gives a root (or node) that asks for a "canvas" a layer of its own. Off for previews drawn
  /// small inside another panel, which must stay inside it.
  bool ownLayer = true;
  /// Keys and covering parts act. Off for previews, which must not take the player's keys.
  bool live = true;
};

class PanelBuilder {
 public:
  /// Builds the panel under `parent` (an interface element or a canvas object); with no parent
  /// the panel is a root of its own with a Canvas (the file's "canvas" order, else 0).
  /// The objects belong to the Scene; Awake and OnEnable run once the whole tree exists.
  static Panel& Build(const PanelDefinition& def, GameObject* parent = nullptr, const PanelOptions& options = {});
};

}  // namespace rc
