#pragma once
// Builds the normal battle ("Level") from assets/scenes/Level.json: statues, borders, anchors,
// gold ores, both armies with their unit templates and formations, and the battle controller.
#include <string>

#include "engine/assets/Assets.h"

class LevelScene {
 public:
  static constexpr const char* kName = "Level";
  /// What is built besides the battle itself: nothing (the simulator and most tests), the
  /// interface and the camera's drag input (a game without a window), or also the drawn
  /// battlefield (a game with a window).
  enum class View { None, Interface, Full };
  static inline View view = View::None;
  /// Registers the scene with the engine (build index 2).
  static void Register();
  /// Builds the scene's objects into the current world (inside a Scene::BuildScope).
  static void Build();
  /// The settings file as loaded (read once per asset folder).
  static const rc::Json& Settings();
};
