#pragma once
// Rendered music kept on disk between runs: one WAV per clip in the user's cache folder
// ($XDG_CACHE_HOME/ridgecrown, else ~/.cache/ridgecrown), named after the clip and a key made
// from the recipe's text and what rendered it (the soundfont, or the oscillators). A changed
// recipe or soundfont has another key, so it is rendered again; a file that is damaged or was
// cut short fails its checksum and is rendered again too. Any thread.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class RenderCache {
 public:
  /// The default folder; empty when neither $XDG_CACHE_HOME nor $HOME is set (nothing is kept).
  static std::filesystem::path DefaultFolder();

  explicit RenderCache(std::filesystem::path folder = DefaultFolder()) : folder_(std::move(folder)) {}

  /// The key of `recipe` rendered by `renderer` (an InstrumentRenderer's Identity, or
  /// "oscillators").
  static std::string Key(const SoundRecipe& recipe, const std::string& renderer);
  /// True when a copy for `name` under `key` looks whole (only its headers are read).
  bool Has(const std::string& name, const std::string& key) const;
  /// The clip kept for `name` under `key`, or nothing (missing, stale or damaged).
  std::optional<Pcm> Load(const std::string& name, const std::string& key) const;
  /// Keeps `pcm` for `name` under `key`, replacing what was kept for that name before. The file
  /// appears whole or not at all. False when the folder cannot be written (logged once).
  bool Store(const std::string& name, const std::string& key, const Pcm& pcm) const;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path FileOf(const std::string& name, const std::string& key) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace rc
