#pragma once
// Where the player's data lives: the folder of the save store and the store's file name.
// The folder follows the XDG base directories unless the command line names one.
#include <filesystem>
#include <string>

namespace rc {

class DataDir {
 public:
  /// File name of the save store inside the data folder.
  static constexpr const char* kStoreFileName = "ridgecrown.db";

  /// The data folder: `overrideDir` when not empty (the --data-dir value), else
  /// $XDG_DATA_HOME/ridgecrown when that is an absolute path, else $HOME/.local/share/ridgecrown,
  /// else "ridgecrown-data" in the working folder (logged). Reads the environment on every call;
  /// creates nothing (the store creates its folder when it opens).
  static std::filesystem::path Resolve(const std::string& overrideDir = "");
  /// The save store's path inside Resolve(overrideDir).
  static std::filesystem::path StorePath(const std::string& overrideDir = "");
};

}  // namespace rc
