#pragma once
// Builds the normal battle ("Level") from assets/scenes/Level.json: statues, borders, anchors,
// gold ores, both armies with their unit templates and formations, and the battle controller.
#include <string>

#include "engine/assets/Assets.h"

class LevelScene {
 public:
  static constexpr const char* kName = "Level";
  /// Registers the scene with the engine (build index 2).
  static void Register();
  /// Builds the scene's objects into the current world (inside a Scene::BuildScope).
  static void Build();
  /// The settings file as loaded (read once per asset folder).
  static const rc::Json& Settings();
};
