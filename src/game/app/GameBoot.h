#pragma once
// The game's start-up step shared by the game, the simulator and tests: opens the save store,
// loads the configuration and the player's profile into the model, and starts the sound player.
#include <filesystem>

#include "engine/app/AppOptions.h"

class GameBoot {
 public:
  /// Opens the save store (an in-memory one when `memoryStore`, else the SQLite file in the data
  /// folder: options.dataDir, or the default), loads the daily quest and leaderboard texts
  /// (MainModel::LoadConfig), the configuration assets and the stored profile (LoadUserInfor),
  /// the fixed lists (LoadGlobalData), then opens the sound output (silent when
  /// options.headless) and creates the sound player. Call once, after rc::Assets::SetRoot and
  /// before the first frame. Throws rc::AssetError on a missing or malformed asset; the stored
  /// profile is untouched then.
  static void Boot(const rc::AppOptions& options, bool memoryStore);
  /// Starts the platform services in the data folder (remote configuration from
  /// options.remoteConfig or the settings, the event sink, the daily reminder, the review
  /// service) on an object that survives scene changes. The game calls it after Boot; the
  /// simulator and most tests leave it out, so their events stay in memory.
  static void StartServices(const rc::AppOptions& options);
  /// Saves the model (when the profile was loaded) and closes the sound output. Call once when
  /// the game quits.
  static void Shutdown();

  /// The save store's file: options.dataDir, else $XDG_DATA_HOME/ridgecrown (when absolute),
  /// else $HOME/.local/share/ridgecrown, else ./ridgecrown-data; file "ridgecrown.db".
  static std::filesystem::path StorePath(const rc::AppOptions& options);
};
