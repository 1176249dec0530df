#pragma once
// Builds what the normal battle needs to be watched and played, on top of the battle itself:
// the camera target with its drag input, the interface, and (with a window) the camera, the
// battlefield of the level's theme and a view part on every unit template, statue, ore,
// arrow and explosion. The headless game and the simulator build none of the drawing.
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/hud/BattleHudBuilder.h"

class InputController;

struct BattleViewParts {
  BattleHud hud;
  InputController* input = nullptr;
  rc::GameObject* cameraTarget = nullptr;
  rc::GameObject* camera = nullptr;  ///< null without drawing
};

class BattleViewBuilder {
 public:
  /// Camera drag speed when the scene settings do not give a usable one: world units per
  /// pixel, so a drag at 720 pixels high keeps the field under the finger.
  static constexpr float kDefaultRatio = 0.014f;

  /// Builds into the scene being built. `settings` is the scene's settings file (its optional
  /// "camera" object: "ratio"); `drawWorld` adds the camera and every drawing part.
  static BattleViewParts Build(const rc::JsonReader& settings, bool drawWorld);
  /// Adds the drawing parts to every template and scenery object already in the scene.
  static void DecorateObjects();
};
